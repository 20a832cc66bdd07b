#pragma once
// A list box reports a choice made from the keyboard as it reports a click; its items can
// stand for what they name (a record, an entry) by a number they keep.
#include <functional>

class QListWidget;
class QListWidgetItem;
class QString;

namespace tv {

// Runs onChoice when a key (an arrow, Home, End, a page key, a typed letter) makes another
// item of the list current and chosen; a mouse click is left to the list's own click.
void OnKeyChoice(QListWidget* list, std::function<void()> onChoice);

// Appends an item showing text that stands for id: two items of one text stay apart.
void AddIdItem(QListWidget* list, const QString& text, int id);
// The id an item stands for; -1 for no item, or one added without an id.
int ItemId(const QListWidgetItem* item);

} // namespace tv
