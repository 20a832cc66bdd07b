#pragma once
// A list box reports a choice made from the keyboard as it reports a click.
#include <functional>

class QListWidget;

namespace tv {

// Runs onChoice when a key (an arrow, Home, End, a page key, a typed letter) makes another
// item of the list current and chosen; a mouse click is left to the list's own click.
void OnKeyChoice(QListWidget* list, std::function<void()> onChoice);

} // namespace tv
