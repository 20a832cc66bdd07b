#pragma once
// Shared helpers of the benchmarks: a scratch data root for the run, and a generated
// drawing loaded for the editor's display benchmarks.
#include "common/generator.h"

#include <QString>

namespace benchmark::internal {
class Benchmark;
}

namespace tvbench {
// Creates (once) a temporary root with the tree's folders and points the program at it.
QString ScratchRoot();

// One drawing of about 5,000 generated elements (82 compartments).
ProjectShape OneDrawingShape();

// Writes the generated project whose element store is about mb megabytes under the
// scratch root (again only when the size asked for changes) and loads its element store,
// item sets and drawing table, as the main window has them when it opens a window.
// Returns the size of the element store's work file in megabytes. Aborts when the work
// files cannot be written.
double PrepareProjectOfMegabytes(int mb);

// PrepareProjectOfMegabytes(mb) under root (the scratch root when empty), made the
// current project as the program leaves it: the shipped tree laid, the project's file in
// its folder and "set/BukkenName.ini" naming it. Returns the element store's size in MB.
double PrepareCurrentProject(int mb, const QString& root = {});

// Registers a benchmark's runs at the sizes the goals are judged at (kProjectMegabytes),
// its argument named "MB": ->Apply(tvbench::AtProjectSizes).
void AtProjectSizes(benchmark::internal::Benchmark* b);

// Once per run (later calls do nothing): the application named program, on the offscreen
// platform unless one is set, with the font substitutions the program installs.
void StartApplication(const char* program);

// Once per run (later calls do nothing): StartApplication, the scratch root, a palette of 12 colours and the 78 line types, and
// drawing 1 (scale 12.5) current at the zoom that shows a generated drawing (about 10000
// by 8000 units) whole.
void PrepareDrawingView(const char* program);

// Once per run (later calls do nothing): PrepareDrawingView, and the project of shape
// written under the scratch root and its element store loaded. Aborts when the work files
// cannot be written.
void PrepareGeneratedDrawing(const char* program, const ProjectShape& shape);
} // namespace tvbench
