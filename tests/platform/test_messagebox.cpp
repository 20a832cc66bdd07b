// The message box shows its text as typed: names and paths in a message are never read as
// markup, and its title and buttons are the ones asked for.
#include "platform/ui.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace tv;

TEST(MessageBox, TextWithMarkupIsShownAsTyped)
{
    const QString text = QStringLiteral("「<b>1F</b><img src=\"/etc/x.png\">」の図面内データ全て(区画内・区画外)を\r\n"
                                        "「2F & <i>B</i>」にコピーします。");
    QMessageBox box;
    SetUpMessageBox(box, text, QStringLiteral("確認"), MsgButtons::OkCancel, MsgIcon::Question);
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("確認"));
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), text);
    EXPECT_NE(box.button(QMessageBox::Ok), nullptr);
    EXPECT_NE(box.button(QMessageBox::Cancel), nullptr);
    EXPECT_EQ(box.button(QMessageBox::Yes), nullptr);
}
