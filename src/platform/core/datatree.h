#pragma once
// The data root and paths inside the tree "Tollvane" under it.
#include <QString>

#include <initializer_list>

namespace tv {

// The folder the tree "Tollvane" lies in.
extern QString RootDir;

// A path inside the tree: RootDir/Tollvane/<parts...>.
QString TreePath(std::initializer_list<QString> parts);
QString TollvaneDir();

} // namespace tv
