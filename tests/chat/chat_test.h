#pragma once

#include "features/message/chat/chat_message_list.h"
#include "features/message/input/message_field.h"
#include "shared/kit/layout.h"
#include "shared/providers/shell_providers.h"
#include "support/world_test.h"

#include <QImage>

namespace ondrel::test {

/// A journey inside one chat.
class ChatTest : public WorldTest {
protected:
    static void open(const QString& sessionId)
    {
        selectedSessionIdProvider().set(sessionId);
        WAIT_FOR(!descendantsOf<ChatMessageList>(mainWindow()).isEmpty());
        settle();
    }

    static ChatMessageList& list() { return *descendantsOf<ChatMessageList>(mainWindow()).last(); }
    static MessageField& field() { return *descendantsOf<MessageField>(mainWindow()).last(); }

    static void say(const QString& text)
    {
        field().setFocus();
        type(text);
        press(Qt::Key_Return);
        EXPECT_EQ(field().text(), "") << "Enter takes the text at once";
    }

    /// Through the mark of the one failed message.
    static void resend()
    {
        click("发送失败");
        click("重发");
    }

    /// Where the chat, as opposed to the conversation list, shows a text; null when it does not.
    static QRect inChat(const QString& text)
    {
        for (const PaintedPart& part : list().paintedParts())
            if (part.text == text)
                return part.area.translated(list().mapTo(mainWindow(), QPoint()));
        return {};
    }

    static void choose(const QString& text, const QString& menuItem)
    {
        WAIT_FOR(!inChat(text).isNull());
        settle();
        clickAt(inChat(text).center(), Qt::RightButton);
        click(menuItem);
    }

    static QList<int> statuses(const QString& sessionId)
    {
        QList<int> all;
        for (const MessageEntity& message : messages(sessionId))
            all.append(message.status);
        return all;
    }

    static QString picture(int number)
    {
        const QString path = QString("%1/%2.png").arg(homeDir()).arg(number);
        QImage image(60 + number, 40, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(path);
        return path;
    }

    /// Messages "第0条" and on, the last one the newest.
    void fillHistory(const QString& sessionId, int count)
    {
        for (int i = 0; i < count; ++i)
            world.send(peer, sessionId, {QString("第%1条").arg(i)});
    }

    Json lastSend() const { return server.lastRequest("/message/send").body; }
};

/// Signed in, with the chat open on the peer's first message.
class OpenChatTest : public ChatTest {
protected:
    void SetUp() override
    {
        launchSynced();
        world.send(peer, chat, {"在吗"});
        open(chat);
        WAIT_FOR(!inChat("在吗").isNull());
    }
};

} // namespace ondrel::test
