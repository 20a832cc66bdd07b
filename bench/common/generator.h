#pragma once
// A large project for the benchmarks, laid out the way the trace editor stores real work:
// every drawing slot named and scaled; compartments whose outline edges are each followed
// by their ten part copies (skirting, dado wall, wall, hanging wall, moulding and the
// length extras), walls, skirtings and mouldings carrying item sets and heights, further
// dado and hanging walls, floors and ceilings under the area parts, counts and formulas
// under the point parts, now and then a beam casing; per drawing the auxiliary lines, the
// scale, openings across the walls (most from the fitting size list), partitions carrying
// all six partition parts, columns, beams and object areas. Item sets give every part
// its own calculation type and unit (every type a part may take: the length-times-value
// parts 15 and 17 have half their sets in plain length); now and then a wall or a floor
// names a deduction target.
//
//   tvbench::ScratchRoot();                        // or any root set with tv::SetRootDir
//   const auto project = tvbench::GenerateProject();        // about 32 MB of elements
//   const auto half = tvbench::GenerateProject(tvbench::ProjectShape::Sized(0.5));
//   tvbench::WriteWorkFiles(project);              // KariSave-1.txt, KoumokuData.ini, ...
//   QString text = project.projectText();          // what a project save would write
//
// Every random draw is a statement of its own, so any compiler builds the same project.
#include <QString>
#include <QStringList>

namespace tvbench {

struct ProjectShape {
    int drawings = 50;                // named drawing slots (at most 50)
    int compartmentsPerDrawing = 75;  // about 32 MB of element store in all
    int setsPerPart = 12;             // item sets (line-colour types) of each part
    int fittingSizes = 60;
    quint32 seed = 12345;

    // The default project scaled by factor (0.25, 0.5, 1, 2 ...) in its compartments.
    static ProjectShape Sized(double factor)
    {
        ProjectShape s;
        s.compartmentsPerDrawing = qMax(1, int(s.compartmentsPerDrawing * factor + 0.5));
        return s;
    }

    // The project of 50 drawings whose element store is about mb megabytes (each
    // compartment with its openings adds about 0.43 MB over the 50 drawings).
    static ProjectShape OfMegabytes(int mb)
    {
        ProjectShape s;
        s.compartmentsPerDrawing = qMax(1, int((mb + 0.08) / 0.431 + 0.5));
        return s;
    }
};

// The three sizes every speed goal is judged at, in megabytes of element store.
constexpr int kProjectMegabytes[] = {9, 34, 70};

// The lines of each work file, as the program writes them.
struct GeneratedProject {
    QStringList kihon;       // set/KihonInfo.ini
    QStringList zumenName;   // WorkData/ZumenName.ini
    QStringList mainData;    // WorkData/KariSave-1.txt
    QStringList tateguData;  // WorkData/KariSave-3.txt
    QStringList koumokuData; // List/KoumokuData.ini
    QStringList tateguSize;  // List/TateguSize.ini

    // The project file: the non-empty lines of the work files in slot order.
    QStringList projectLines() const;
    QString projectText() const;  // lines joined with CR LF after each
};

GeneratedProject GenerateProject(const ProjectShape& shape = {});

// Writes the project's work files under the current root (tv::WorkPaths); the other
// work files are left as they are. False when a file could not be written.
bool WriteWorkFiles(const GeneratedProject& project);

} // namespace tvbench
