#pragma once
namespace tv {
// Maps the original's Japanese font names onto the Noto CJK families.
void InstallFontSubstitutions();
}
