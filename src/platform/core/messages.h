#pragma once
// The message service every layer talks to. Code without widgets (store, quantity)
// only sees this interface; the application installs the widget implementation,
// tests install a script.
#include <QString>
#include <QStringList>

#include <functional>

namespace tv {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// The title shown where a message box is given none.
inline const QString kAppTitle = QStringLiteral("Mox【ミルダ】Lite");
inline const QString kConfirmTitle = QStringLiteral("確認");

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons,
                              MsgIcon icon) = 0;
    // A status text of a long run (loading, totals); the default drops it.
    virtual void progress(const QString& text) { Q_UNUSED(text); }
};

// Installs the sink that receives every message; nullptr restores the silent default
// (which answers Ok/Yes).
void SetMessageSink(MessageSink* sink);
MessageSink* CurrentMessageSink();

// Shows a message. The title defaults to "確認"; an empty title shows the application's title.
MsgAnswer Msg(const QString& text, const QString& title = kConfirmTitle,
              MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);
void Progress(const QString& text);

// What an action that memory ran out in shows once it has been stopped.
inline const QString kOutOfMemoryMessage = QStringLiteral("メモリが足りないため、処理を中止しました。");
// Runs an action of a window (a button's click, a key that stands for a button). Memory
// that runs out in it stops it there and shows kOutOfMemoryMessage (title "確認"): the
// program goes on. What the action had done before stays done.
void RunAction(const std::function<void()>& action);
// Shows kOutOfMemoryMessage for an action stopped that way (RunAction's ending, for a
// handler that catches std::bad_alloc itself).
void TellOutOfMemory();

// A recorded message, for tests.
struct RecordedMessage {
    QString text;
    QString title;
    MsgButtons buttons;
    MsgIcon icon;
};

// A sink that records every message and hands out queued answers; once the queue is empty
// it answers the first button (Ok or Yes). Installing it makes it current until destroyed.
class MessageScript : public MessageSink {
public:
    MessageScript();
    ~MessageScript() override;
    MsgAnswer message(const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override;
    void progress(const QString& text) override { progressTexts.append(text); }
    void answer(MsgAnswer a) { answers.append(a); }
    QStringList texts() const;
    void clear() { messages.clear(); progressTexts.clear(); }

    QList<RecordedMessage> messages;
    QList<MsgAnswer> answers;
    QStringList progressTexts;

private:
    MessageSink* previous_;
};

} // namespace tv
