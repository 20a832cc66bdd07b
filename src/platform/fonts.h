#pragma once
namespace tv {
// Maps the Japanese face names the windows and reports ask for onto the installed faces
// that keep their metrics (IPA), with Noto CJK JP behind each, and makes "ＭＳ Ｐゴシック"
// 9 pt the face of every control that names none. Needs the application object.
void InstallFontSubstitutions();
}
