/*
 * Routes every message and progress text through one current sink. The sink is a process-wide
 * pointer that falls back, when null, to a silent sink answering Ok to Ok/OkCancel and Yes
 * otherwise. MessageScript installs itself on construction and, on destruction, restores the sink
 * it replaced if it is still current. RunAction and TellOutOfMemory turn a std::bad_alloc into the
 * out-of-memory message.
 */
#include "platform/core/messages.h"

#include <new>

namespace tv {

namespace {
class SilentSink : public MessageSink {
public:
    MsgAnswer message(const QString&, const QString&, MsgButtons buttons, MsgIcon) override
    {
        return (buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel) ? MsgAnswer::Ok
                                                                               : MsgAnswer::Yes;
    }
};
SilentSink g_silent;
MessageSink* g_sink = nullptr;
} // namespace

void SetMessageSink(MessageSink* sink) { g_sink = sink; }
MessageSink* CurrentMessageSink() { return g_sink ? g_sink : &g_silent; }

MsgAnswer Msg(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon)
{
    // Sinks never see an empty title: Msg(t, "") reaches the sink with kAppTitle.
    return CurrentMessageSink()->message(text, title.isEmpty() ? kAppTitle : title, buttons, icon);
}

void Progress(const QString& text) { CurrentMessageSink()->progress(text); }

void RunAction(const std::function<void()>& action)
{
    try {
        action();
        return;
    } catch (const std::bad_alloc&) {
    }
    // Out of the handler: what the action held is freed by now.
    TellOutOfMemory();
}

void TellOutOfMemory()
{
    try {
        Msg(kOutOfMemoryMessage);
    } catch (const std::bad_alloc&) {
        // Not even the message could be made; the program goes on all the same.
    }
}

MessageScript::MessageScript() : previous_(g_sink) { g_sink = this; }
MessageScript::~MessageScript()
{
    if (g_sink == this)
        g_sink = previous_;
}

MsgAnswer MessageScript::message(const QString& text, const QString& title, MsgButtons buttons,
                                 MsgIcon icon)
{
    messages.append({text, title, buttons, icon});
    // Queued answers are used in order, one per message, whatever that message's buttons are.
    if (!answers.isEmpty())
        return answers.takeFirst();
    return (buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel) ? MsgAnswer::Ok
                                                                           : MsgAnswer::Yes;
}

QStringList MessageScript::texts() const
{
    QStringList out;
    for (const auto& m : messages)
        out.append(m.text);
    return out;
}

} // namespace tv
