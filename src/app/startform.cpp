#include "app/startform.h"

namespace tv {

StartForm::StartForm(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Mox【ミルダ】Lite"));
}

} // namespace tv
