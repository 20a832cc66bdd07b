#pragma once
// A large project for the benchmarks: every drawing slot named, many compartments with
// traced elements and item tuples, a few hundred item sets and a fitting list.
//
//   tvbench::ScratchRoot();                        // or any root set with tv::SetRootDir
//   const auto project = tvbench::GenerateProject();
//   tvbench::WriteWorkFiles(project);              // KariSave-1.txt, KoumokuData.ini, ...
//   QString text = project.projectText();          // what a project save would write
#include <QString>
#include <QStringList>

namespace tvbench {

struct ProjectShape {
    int drawings = 50;                 // named drawing slots (at most 50)
    int compartmentsPerDrawing = 100;
    int elementsPerCompartment = 40;   // line, area and point elements, most with tuples
    int itemSets = 300;
    int fittingSizes = 60;
    quint32 seed = 12345;
};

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
