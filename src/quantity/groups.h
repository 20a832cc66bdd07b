#pragma once
// The part groups CalcBuiSuryo dispatches to. Each computes the elements of one record
// (call.Rec) that belong to its group, visiting every element of its list in order or
// only call.ElemIndex, and adds their contributions to result.
#include "quantity/engine.h"

namespace tv {

enum class SuryoGroup {
    None,     // part -1: nothing to compute
    Refused,  // a code without a group: the call is refused
    Area,     // Areas: 0, 2, 9, 13, 24, 31, 39
    Length,   // Lines: 1, 3, 4, 6, 14 to 23, 30
    Count,    // Dots: 7, 11, 26, 29
    Column,   // Dots: 8, 12
    Formula,  // Dots: 10, 27, 28
    Beam,     // Areas: 25
};

// The group that computes a part code.
SuryoGroup GroupOfPart(qint16 part);

// areaparts.cpp: floors, ceilings, plane coverings and the area parts.
void CalcAreaGroup(SuryoCall& call, SuryoRec& result);
// lengthparts.cpp: walls, skirtings, mouldings, steel beams and the length parts.
void CalcLengthGroup(SuryoCall& call, SuryoRec& result);
// pointparts.cpp: the count parts.
void CalcCountGroup(SuryoCall& call, SuryoRec& result);
// pointparts.cpp: fire-proofing and painting of steel columns.
void CalcColumnGroup(SuryoCall& call, SuryoRec& result);
// pointparts.cpp: the parts whose quantities are typed formulas.
void CalcFormulaGroup(SuryoCall& call, SuryoRec& result);
// beamparts.cpp: beam casings, face by face.
void CalcBeamGroup(SuryoCall& call, SuryoRec& result);

} // namespace tv
