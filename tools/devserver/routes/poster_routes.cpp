/*
 * Serves a feed of moments with likes, comments and notices out of one Posters object, and turns
 * that object into JSON and back. Page routes collect their whole list of records first and let
 * pageOf cut out the part asked for. A like or comment changes the moment in place and then goes
 * through notify, which stores a notice for the moment's author and pushes an event to him.
 * Moments, comments and notices take their ids from the one counter lastId. New entries are
 * appended, so the routes that show the newest first walk the lists backwards.
 */
#include "core/common/clock.h"
#include "core/common/message_type.h"
#include "devserver/posters.h"
#include "devserver/world/world.h"

namespace ondrel::devserver {

namespace {

/// A stranger who shares them sees this many of the latest moments.
constexpr int strangerShare = 10;

using Poster = Posters::Poster;
using Comment = Posters::Comment;
using Notice = Posters::Notice;

QString timeText(qint64 ms)
{
    // The result is in the local time of the machine and carries no zone; the milliseconds are
    // dropped.
    return QDateTime::fromMSecsSinceEpoch(ms).toString("yyyy-MM-dd HH:mm:ss");
}

// Looks only at the friend list of `user`, so the order of the arguments matters. An ended
// friendship can still have its entry in the list, which is why finding one is not enough.
bool isFriendOf(World& world, UserId user, UserId other)
{
    const auto& friends = world.home(user).friends;
    const auto found = friends.find(other);
    return found != friends.end() && !found->second.ended;
}

bool sharesWithStrangers(Server& server, UserId user)
{
    const Account* account = server.accounts().find(user);
    // An unknown account, or a profile without the setting, counts as not sharing.
    return account && account->profile.value("allowStrangerViewRecentTen").toBool();
}

QJsonObject commentJson(Server& server, const Poster& poster, const Comment& comment)
{
    // The account may be gone while the comment remains; name and picture are then empty.
    // "children" starts empty here and is filled by commentsJson for comments that open a thread.
    const Account* discussant = server.accounts().find(comment.discussant);
    return {{"id", QString::number(comment.id)},
            {"discussantId", QString::number(comment.discussant)},
            {"superiorId", QString::number(comment.superior)},
            {"createTime", timeText(comment.createTime)},
            {"discussText", comment.text},
            {"discussImages", ""},
            {"posterId", QString::number(poster.id)},
            {"nickName", discussant ? discussant->nickName() : QString()},
            {"avatar", discussant ? discussant->headImage() : QString()},
            {"children", QJsonArray()}};
}

/// The comment at the top of the thread that `comment` belongs to.
qint64 rootOf(const Poster& poster, const Comment& comment)
{
    // Climbs from reply to parent until a comment with superior 0. With comments 5, 7 answering 5,
    // and 9 answering 7, the walk from 9 passes 7 and returns 5. If a parent is missing, the last
    // comment reached is returned, and that one is not the head of a thread. The depth limit ends
    // the walk even if the parents form a loop.
    qint64 root = comment.id, superior = comment.superior;
    for (int depth = 0; superior != 0 && depth < poster.comments.size(); ++depth) {
        const auto parent = std::ranges::find(poster.comments, superior, &Comment::id);
        if (parent == poster.comments.end())
            break;
        root = parent->id;
        superior = parent->superior;
    }
    return root;
}

/// Comments on the moment, each with every reply of its thread as "children".
QJsonArray commentsJson(Server& server, const Poster& poster)
{
    // Two passes: the first gives each top-level comment its place in `threads`, so that the
    // second can file the replies whatever their position in the list. The threads come out in the
    // order in which their first comments are stored.
    QJsonArray threads;
    QHash<qint64, qsizetype> threadAt;
    for (const Comment& comment : poster.comments)
        if (comment.superior == 0) {
            threadAt.insert(comment.id, threads.size());
            threads.append(commentJson(server, poster, comment));
        }
    for (const Comment& comment : poster.comments) {
        // A reply whose chain does not end in a top-level comment has no thread to go to and is
        // left out.
        if (comment.superior == 0 || !threadAt.contains(rootOf(poster, comment)))
            continue;
        // Replies to replies land in the same flat "children" list as direct ones; their
        // "superiorId" still tells which comment they answer.
        const qsizetype at = threadAt.value(rootOf(poster, comment));
        // toObject and toArray hand out copies, so the changed array must be written back into the
        // thread, and the thread into `threads`. Without both steps the reply would be lost.
        QJsonObject thread = threads[at].toObject();
        QJsonArray children = thread["children"].toArray();
        children.append(commentJson(server, poster, comment));
        thread["children"] = children;
        threads[at] = thread;
    }
    return threads;
}

// The result depends on `reader` only through "isLiked". Names and pictures are taken from the
// accounts at each call, so a changed profile shows on old moments too.
QJsonObject recordOf(Server& server, const Poster& poster, UserId reader)
{
    const QJsonObject author = server.accounts().at(poster.author).profile;
    // Likers without an account are skipped here but still count in "likesNumber", so the list can
    // be shorter than the number.
    QJsonArray likeUsers;
    for (const UserId liker : poster.likers)
        if (const Account* account = server.accounts().find(liker))
            likeUsers.append(QJsonObject{
                {"id", QString::number(liker)}, {"nickName", account->nickName()}, {"avatar", account->headImage()}});
    // The ids go out as strings. "invitationVp" is a JSON array encoded into a string, one of the
    // two forms that mediaOf accepts when a moment is posted.
    QJsonObject record{{"id", QString::number(poster.id)},
                       {"posterId", QString::number(poster.author)},
                       {"invitationText", poster.content},
                       {"invitationVp", Json(QJsonArray::fromStringList(poster.media)).encode()},
                       {"invitationVideo", poster.video},
                       {"createTime", timeText(poster.createTime)},
                       {"updateTime", timeText(poster.createTime)},
                       {"likesNumber", poster.likers.size()},
                       {"commentsNumber", poster.comments.size()},
                       {"quantityNumber", 0},
                       {"issueCity", ""},
                       {"isLiked", poster.likers.contains(reader)},
                       {"nickName", author["nickName"]},
                       {"avatar", author["headImage"]},
                       {"likeUsers", likeUsers},
                       {"posterComments", commentsJson(server, poster)},
                       {"memberLevel", author["memberLevel"]},
                       {"isBfType", author["isBfType"]}};
    // These keys are copied only if the profile has them, so that otherwise they are absent from
    // the record rather than null.
    for (const char* key : {"avatarAccessory", "beautifulMark", "memberLevelName"})
        if (author.contains(key))
            record[key] = author[key];
    return record;
}

/// Where the moment is shown, with its id alone once it has been deleted.
QJsonObject noticeJson(Server& server, Posters& posters, const Notice& notice)
{
    const Account* actor = server.accounts().find(notice.actor);
    // The moment is looked up when the notice is read, not stored with it, so it may have been
    // deleted since; find then returns null.
    const Poster* poster = posters.find(notice.posterId);
    const QJsonObject moment =
        poster ? QJsonObject{{"id", QString::number(poster->id)},
                             {"invitationText", poster->content},
                             {"invitationVp", Json(QJsonArray::fromStringList(poster->media)).encode()},
                             {"invitationVideo", poster->video}}
               : QJsonObject();
    return {{"id", QString::number(notice.id)},
            {"operatorId", QString::number(notice.actor)},
            {"operatorNickName", actor ? actor->nickName() : QString()},
            {"operatorHeadImage", actor ? actor->headImage() : QString()},
            {"noticeType", notice.type},
            {"commentContent", notice.commentContent},
            {"replyCommentContent", notice.replyContent},
            {"posterId", QString::number(notice.posterId)},
            {"poster", moment},
            {"isRead", notice.read},
            {"createTime", timeText(notice.createTime)}};
}

/// {"records", "total", "size", "current", "pages"} of one page of `all`.
QJsonObject pageOf(const Request& request, const QJsonArray& all, int defaultSize)
{
    // The size is held between 1 and 100, which also keeps the division for "pages" away from
    // zero. With 45 records and a size of 20, (45 + 19) / 20 gives 3 pages, and page 3 covers the
    // indexes 40 to 44. Page 4 would start at 60, so the loop does not run and "records" is empty
    // while "total" stays 45. No records at all give 0 pages.
    const qsizetype size = std::clamp<qint64>(request.query["pageSize"].integer(defaultSize), 1, 100);
    const qsizetype page = std::max<qint64>(request.query["pageNo"].integer(1), 1);
    QJsonArray shown;
    for (qsizetype index = (page - 1) * size; index < std::min(all.size(), page * size); ++index)
        shown.append(all[index]);
    return {{"records", shown},
            {"total", all.size()},
            {"size", size},
            {"current", page},
            {"pages", (all.size() + size - 1) / size}};
}

/// Tells the author of somebody else's like, comment or reply.
void notify(Server& server, Posters& posters, const Poster& poster, UserId actor, Notice notice)
{
    // What authors do on their own moments makes neither a notice nor a push.
    if (actor == poster.author)
        return;
    // The caller fills in only the type and the texts; the rest is set here on the local copy. The
    // notice is stored before the push, so a client that asks for its notices on receiving the
    // event finds this one.
    notice.id = ++posters.lastId;
    notice.owner = poster.author;
    notice.actor = actor;
    notice.posterId = poster.id;
    notice.createTime = nowMs();
    posters.notices.append(notice);
    const QJsonObject payload{
        {"noticeType", notice.type}, {"posterId", QString::number(poster.id)}, {"operatorId", QString::number(actor)}};
    // The event carries ids and the type but not the comment texts, which are served by the notice
    // page.
    server.sockets().push(poster.author, SocketCommand::Event,
                          QJsonObject{{"eventId", server.nextId()},
                                      {"eventType", qint64(MessageType::MomentsNotice)},
                                      {"payload", payload},
                                      {"createTime", notice.createTime}});
}

// For routes where a missing moment is an error; those that treat it as a success call find
// themselves. The reference points into posters.all and must not be used once that list has
// changed.
Poster& posterOf(Posters& posters, const Json& id)
{
    if (Poster* poster = posters.find(id.integer()))
        return *poster;
    throw Refusal("动态不存在或已被删除");
}

/// "[...]" or addresses separated by commas.
QStringList mediaOf(const QString& invitationVp)
{
    // Both ["a","b"] and "a, b" give the entries a and b. The text is split at commas only when it
    // did not parse as an array, so a comma inside an address does no harm in the array form. An
    // empty text gives an empty list.
    QStringList media;
    const Json list = Json::parse(invitationVp);
    for (const Json& url : list.isArray() ? list.items() : QList<Json>())
        media.append(url.text());
    if (!list.isArray())
        for (const QString& part : invitationVp.split(',', Qt::SkipEmptyParts))
            media.append(part.trimmed());
    return media;
}

void addMomentRoutes(Server& server, Posters& posters, World& world)
{
    // One user's moments, or with no "friendUserId" those of the reader and his friends, and those that strangers
    // share, for the client to filter; newest first. A stranger's own only when he shares his latest ones.
    server.get("/poster/friend/page", [&server, &posters, &world](const Request& request) {
        const UserId reader = request.userId;
        const UserId author = request.query["friendUserId"].integer();
        // No limit applies to the reader's own moments, to a friend's, or when no author is named.
        int limit = std::numeric_limits<int>::max();
        // A limit of 0 keeps the loop below from starting, so a stranger who does not share gives
        // an empty page instead of a refusal.
        if (author != 0 && author != reader && !isFriendOf(world, reader, author))
            limit = sharesWithStrangers(server, server.accounts().at(author).id) ? strangerShare : 0;
        QJsonArray records;
        // The limit counts the records kept, not the moments passed over. For a sharing stranger
        // with 25 moments the loop stops after his latest 10, and "total" in the answer is 10 as
        // well.
        for (auto poster = posters.all.crbegin(); poster != posters.all.crend() && records.size() < limit; ++poster) {
            const UserId by = poster->author;
            const bool wanted = author != 0
                                    ? by == author
                                    : by == reader || isFriendOf(world, reader, by) || sharesWithStrangers(server, by);
            if (wanted)
                records.append(recordOf(server, *poster, reader));
        }
        return pageOf(request, records, 10);
    });
    // A deleted moment is a success without data.
    server.get("/poster/get", [&server, &posters](const Request& request) {
        const Poster* poster = posters.find(request.required("id").integer());
        return poster ? QJsonValue(recordOf(server, *poster, request.userId)) : QJsonValue();
    });
    server.post("/poster/add", [&posters](const Request& request) {
        const QString text = request.body["invitationText"].text();
        const QStringList media = mediaOf(request.body["invitationVp"].text());
        const QString video = request.body["invitationVideo"].text();
        // Text made only of spaces counts as empty, but text that passes is stored untrimmed. One
        // picture or a video is enough without text.
        if (text.trimmed().isEmpty() && media.isEmpty() && video.isEmpty())
            throw Refusal("发布内容不能为空");
        posters.add(request.userId, text, media, nowMs(), video);
    });
    // Only the author deletes a moment.
    server.post("/poster/delete", [&posters](const Request& request) {
        const Poster& poster = posterOf(posters, request.required("id"));
        if (poster.author != request.userId)
            throw Refusal("只能删除自己的动态");
        // The id is copied into the lambda because `poster` refers to an element of the very list
        // that removeIf rearranges. Notices about the moment stay and show an empty "poster" from
        // then on.
        posters.all.removeIf([id = poster.id](const Poster& each) { return each.id == id; });
    });
    // Answers whether the reader likes the moment now.
    server.post("/poster/like", [&server, &posters](const Request& request) {
        Poster& poster = posterOf(posters, request.required("posterId"));
        // The route is a toggle: removeOne returns true if the reader was among the likers, which
        // makes this call an unlike. Otherwise he is put in front, so the latest liker comes first
        // and nobody is listed twice. Only a new like notifies; taking it back leaves the earlier
        // notice in place.
        const bool likes = !poster.likers.removeOne(request.userId);
        if (likes) {
            poster.likers.prepend(request.userId);
            notify(server, posters, poster, request.userId, {.type = Posters::Like});
        }
        return likes;
    });
}

void addCommentRoutes(Server& server, Posters& posters)
{
    // A deleted moment is a success without data. A reply names the comment it answers.
    server.post("/poster/comment/add", [&server, &posters](const Request& request) {
        Poster* poster = posters.find(request.required("posterId").integer());
        if (!poster)
            return QJsonValue();
        const QString text = request.body["discussText"].text();
        if (text.trimmed().isEmpty())
            throw Refusal("请输入评论内容");
        const qint64 superior = request.body["superiorId"].integer();
        const auto replied = std::ranges::find(poster->comments, superior, &Comment::id);
        // A superior of 0 marks a comment on the moment itself. Any other value must be a comment
        // of this same moment, and only then may `replied` be dereferenced.
        if (superior != 0 && replied == poster->comments.end())
            throw Refusal("评论不存在");
        // The answered text is copied before the append below, which may move the comments in
        // memory and leave `replied` dangling.
        const QString repliedText = superior != 0 ? replied->text : QString();
        const Comment comment{++posters.lastId, request.userId, superior, text, nowMs()};
        poster->comments.append(comment);
        // Both kinds go to the moment's author. For a reply, "commentContent" holds the text that
        // was answered and "replyContent" the new one.
        notify(server, posters, *poster, request.userId,
               superior == 0 ? Notice{.type = Posters::Commented, .commentContent = text}
                             : Notice{.type = Posters::Replied, .commentContent = repliedText, .replyContent = text});
        return QJsonValue(commentJson(server, *poster, comment));
    });
    // The comment's author deletes it, and so does the moment's; the replies under it go with it.
    server.post("/poster/comment/delete", [&posters](const Request& request) {
        const qint64 id = request.required("commentId").integer();
        // The request names only the comment, so each moment is searched until one has it. The
        // shared id counter keeps comments of different moments from having the same id.
        for (Poster& poster : posters.all) {
            const auto found = std::ranges::find(poster.comments, id, &Comment::id);
            if (found == poster.comments.end())
                continue;
            if (found->discussant != request.userId && poster.author != request.userId)
                throw Refusal("只能删除自己的评论");
            QSet<qint64> gone{id};
            // One pass is enough because a reply is appended after the comment it answers. With 5,
            // 7 answering 5, and 9 answering 7, deleting 5 adds 7 to the set before 9 is looked
            // at.
            for (const Comment& comment : poster.comments)
                if (gone.contains(comment.superior))
                    gone.insert(comment.id);
            poster.comments.removeIf([&gone](const Comment& comment) { return gone.contains(comment.id); });
            return;
        }
        throw Refusal("评论不存在");
    });
}

void addMomentNoticeRoutes(Server& server, Posters& posters)
{
    // Counts afresh on each call, so there is no stored counter to keep in step with the notices.
    // The handlers below capture this lambda by value, since the local variable is gone by the
    // time they run.
    const auto unread = [&posters](UserId user) {
        return std::ranges::count_if(posters.notices,
                                     [user](const Notice& notice) { return notice.owner == user && !notice.read; });
    };
    server.get("/dynamic/notice/page", [&server, &posters](const Request& request) {
        QJsonArray records;
        for (auto notice = posters.notices.crbegin(); notice != posters.notices.crend(); ++notice)
            if (notice->owner == request.userId)
                records.append(noticeJson(server, posters, *notice));
        return pageOf(request, records, 20);
    });
    server.get("/dynamic/notice/hasNoRead", [unread](const Request& request) { return unread(request.userId) > 0; });
    server.get("/dynamic/notice/noReadCount",
               [unread](const Request& request) { return qint64(unread(request.userId)); });
    server.remove("/dynamic/notice/clear", [&posters](const Request& request) {
        // Despite the route's name nothing is removed; the user's notices are marked as read. The
        // |= leaves other users' notices as they were and never turns a read one back to unread.
        for (Notice& notice : posters.notices)
            notice.read |= notice.owner == request.userId;
    });
    // The articles are the same for every reader and come in stored order, not newest first.
    server.get("/safety/school/page", [&posters](const Request& request) {
        QJsonArray records;
        for (const Posters::Article& article : posters.articles)
            records.append(QJsonObject{{"id", QString::number(article.id)},
                                       {"headline", article.headline},
                                       {"richText", article.richText},
                                       {"createTime", timeText(article.createTime)}});
        return pageOf(request, records, 10);
    });
}

} // namespace

// The reference returned lets the caller fill in what is not passed, as load does with likers and
// comments. It holds only until the list changes again.
Posters::Poster& Posters::add(UserId author, const QString& content, const QStringList& media, qint64 createTime,
                              const QString& video)
{
    all.append({.id = ++lastId,
                .author = author,
                .content = content,
                .media = media,
                .createTime = createTime,
                .video = video});
    return all.last();
}

// The pointer leads into `all`, so it is good only until moments are added or removed; null means
// there is no such moment.
Posters::Poster* Posters::find(qint64 id)
{
    const auto found = std::ranges::find(all, id, &Poster::id);
    return found == all.end() ? nullptr : &*found;
}

// Writes ids as numbers, unlike the routes, which send them as strings. The keys must match those
// that load reads.
QJsonObject Posters::save() const
{
    QJsonArray posters, savedNotices, savedArticles;
    for (const Poster& poster : all) {
        QJsonArray comments;
        for (const Comment& comment : poster.comments)
            comments.append(QJsonObject{{"id", comment.id},
                                        {"discussant", comment.discussant},
                                        {"superior", comment.superior},
                                        {"text", comment.text},
                                        {"createTime", comment.createTime}});
        posters.append(QJsonObject{{"id", poster.id},
                                   {"author", poster.author},
                                   {"content", poster.content},
                                   {"media", QJsonArray::fromStringList(poster.media)},
                                   {"createTime", poster.createTime},
                                   {"video", poster.video},
                                   {"likers", arrayOf(poster.likers)},
                                   {"comments", comments}});
    }
    for (const Notice& notice : notices)
        savedNotices.append(QJsonObject{{"id", notice.id},
                                        {"owner", notice.owner},
                                        {"actor", notice.actor},
                                        {"type", notice.type},
                                        {"posterId", notice.posterId},
                                        {"commentContent", notice.commentContent},
                                        {"replyContent", notice.replyContent},
                                        {"createTime", notice.createTime},
                                        {"read", notice.read}});
    for (const Article& article : articles)
        savedArticles.append(QJsonObject{{"id", article.id},
                                         {"headline", article.headline},
                                         {"richText", article.richText},
                                         {"createTime", article.createTime}});
    // The counter is saved with the lists because it cannot be worked out from them: after the
    // newest moment is deleted, the highest id left is lower than the last one given out.
    return {{"all", posters}, {"notices", savedNotices}, {"articles", savedArticles}, {"lastId", lastId}};
}

// Replaces the present content completely, so nothing from before the call survives.
void Posters::load(const Json& saved)
{
    all.clear();
    notices.clear();
    articles.clear();
    for (const Json& poster : saved["all"].items()) {
        Poster& loaded = add(poster["author"].integer(), poster["content"].text(), {}, poster["createTime"].integer(),
                             poster["video"].text());
        // add has given the moment a fresh id from the counter; the saved one must replace it, or
        // notices would point to the wrong moment.
        loaded.id = poster["id"].integer();
        for (const Json& url : poster["media"].items())
            loaded.media.append(url.text());
        for (const Json& liker : poster["likers"].items())
            loaded.likers.append(liker.integer());
        for (const Json& comment : poster["comments"].items())
            loaded.comments.append({comment["id"].integer(), comment["discussant"].integer(),
                                    comment["superior"].integer(), comment["text"].text(),
                                    comment["createTime"].integer()});
    }
    for (const Json& notice : saved["notices"].items())
        notices.append({notice["id"].integer(), notice["owner"].integer(), notice["actor"].integer(),
                        int(notice["type"].integer()), notice["posterId"].integer(), notice["commentContent"].text(),
                        notice["replyContent"].text(), notice["createTime"].integer(), notice["read"].isTrue()});
    for (const Json& article : saved["articles"].items())
        articles.append({article["id"].integer(), article["headline"].text(), article["richText"].text(),
                         article["createTime"].integer()});
    // This has to come last, since each add above raised the counter. With a saved value of 12,
    // the next new entry gets 13, however many moments were loaded.
    lastId = saved["lastId"].integer();
}

void addPosterRoutes(Server& server)
{
    // The handlers keep references to this state, so the object must stay where it is for as long
    // as requests are served.
    Posters& posters = server.state<Posters>();
    addMomentRoutes(server, posters, server.state<World>());
    addCommentRoutes(server, posters);
    addMomentNoticeRoutes(server, posters);
}

} // namespace ondrel::devserver
