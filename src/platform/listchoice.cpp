#include "platform/listchoice.h"

#include <QEvent>
#include <QListWidget>

namespace tv {

namespace {

// Knows whether the list's current item moves under a key press, and runs the choice then.
class KeyChoice : public QObject {
public:
    KeyChoice(QListWidget* list, std::function<void()> onChoice) : QObject(list), onChoice_(std::move(onChoice))
    {
        list->installEventFilter(this);
        // The list selects the item before it makes it current; a move that leaves the
        // choice where it was (Ctrl held) is no choice.
        connect(list, &QListWidget::currentRowChanged, this, [this, list](int row) {
            if (keyDown_ && row >= 0 && list->item(row)->isSelected())
                onChoice_();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: keyDown_ = true; break;
        case QEvent::KeyRelease:
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress: keyDown_ = false; break;
        default: break;
        }
        return false;
    }

private:
    std::function<void()> onChoice_;
    bool keyDown_ = false;
};

} // namespace

void OnKeyChoice(QListWidget* list, std::function<void()> onChoice)
{
    new KeyChoice(list, std::move(onChoice));
}

void AddIdItem(QListWidget* list, const QString& text, int id)
{
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, id);
}

int ItemId(const QListWidgetItem* item)
{
    if (!item)
        return -1;
    const QVariant id = item->data(Qt::UserRole);
    return id.isValid() ? id.toInt() : -1;
}

} // namespace tv
