#pragma once
#include <QWidget>

namespace tv {

// The main window with the menu.
class StartForm : public QWidget {
    Q_OBJECT
public:
    explicit StartForm(QWidget* parent = nullptr);
};

} // namespace tv
