#pragma once

#include "devserver/server.h"

/// The demonstration data: a lived-in account and the people around it.
namespace ondrel::devserver::demo {

inline constexpr char password[] = "ondrel123";
/// What `me` pays with.
inline constexpr char payPassword[] = "123456";

inline constexpr UserId customerService = 1;
/// The account whose life the data shows. The others follow it: ids to 10010, phone numbers from 13800000001.
inline constexpr UserId me = Accounts::firstId;
inline constexpr int userCount = 10;
/// The people around `me`, in the order of their ids.
enum : UserId { su = me + 1, chen, xia, zhou, xu, gao, tang, lu, shen };
/// The group that `me` owns.
inline constexpr qint64 hikersGroup = 20001;
/// A group that `me` is not in and may apply to join.
inline constexpr qint64 outsideGroup = 20088;
/// A group that `me` created and has left.
inline constexpr qint64 reunionGroup = 20066;

/// Serves "clip.mp4" or "voice.m4a", and gives its address.
QString publishSample(Server& server, const QString& name);

void seedAccounts(Server& server);

/// Strangers who ask `me` to be friends and whom he asks, and those whom a search finds.
void seedRequests(Server& server);
/// The friend groups, special care, the blacklist and more groups around `me`.
void seedContacts(Server& server);
/// Join requests, an invitation to review, notices and a pinned picture in the groups of `me`.
void seedGroupRequests(Server& server);
/// A group that `me` is not in and may apply to join.
void seedGroupToFind(Server& server);

/// The hikers' administrator, muted member, premium number and level, and two tiers to raise a group to.
void seedGroupSettings(Server& server);

/// A group of about 60 in which `me` is an ordinary member, and which hides its members.
void seedGroupMembers(Server& server);

/// Friends offline for one, three and six months, banned, unregistered, who deleted or blocked `me`; two banned groups.
void seedAbnormalFriends(Server& server);
/// A third blocked user, who has no picture, and the days on which each was blocked.
void seedBlacklist(Server& server);
/// Signatures, levels, frames, profile pictures and moments of `me` and his friends, and a stranger who shares his
/// latest moments.
void seedProfiles(Server& server);

/// Friends' moments of one to nine pictures, a popular one with hundreds of likers and a long thread, a stranger
/// who hides his moments, unread notices of every kind on a moment of `me`, and the safety articles. Made after the
/// others, so that its many likers take no id that they expect.
void seedMoments(Server& server);

/// Complaints of `me`: one under review with two pictures, one upheld and one turned down.
void seedComplaints(Server& server);
/// What the Me tab and the profile editor show of `me`: his sex, VIP level, premium number and real-name state.
void seedMe(Server& server);
/// The real-name records: `me` has passed, `su` was turned down for a blurred photo.
void seedRealNames(Server& server);
/// A recharge card that `me` sent to customer service, and its answer.
void seedWallet(Server& server);

/// Red packets and transfers in the chats of `me`: open, claimed, spent, expired, waiting and confirmed; a friend with
/// whom he trades them daily, for histories longer than a page; and a balance that has lived.
void seedMoney(Server& server);

/// Collected messages of every kind, a merged record among them, and of every form of time.
void seedCollections(Server& server);

/// Friends of `me` to 120, some of them hidden from his moments and some whose moments he does not see, most of
/// those beyond the first 50 of the contacts list.
void seedPrivacy(Server& server);
/// An account without a phone number, which signs in only by its tokens; gives its id.
UserId seedSecurity(Server& server);
/// The devices that `me` has signed in on: an iPhone, an iPad, a Mac, a Windows PC and a browser, with every form of
/// time. The client's own sign-in adds its record on top.
void seedDevices(Server& server);

/// More than 20 decorations of every kind and level on sale: turning Lottie pendants, painted backgrounds, nine-patch
/// bubble skins and portraits; the first of each costs ¥6.00, the third more than any demonstration balance.
void seedMallDecorations(Server& server);
/// Decorations of every kind that `me` owns, his pendant in use; his premium numbers of every kind, one on the hikers'
/// group; and a group that he created and left.
void seedMallOwned(Server& server);
/// The VIP packages of the three levels, and orders of `me` of every status.
void seedMallVip(Server& server);

/// The premium numbers on sale in the mall: groups of all three kinds, one of more than a page, prices with a fraction
/// and a group whose title holds "&" and "=".
void seedMallNumbers(Server& server);

/// The meeting number of the meeting that `chen` holds, in which `su` is an administrator.
inline constexpr char runningMeeting[] = "518518518";
/// A 500-person meeting membership of `me`, which runs for months yet (the others have none), and the meeting of
/// `chen`.
void seedMeetings(Server& server);

/// The accounts, and everything that happens between them.
void seedEverything(Server& server);

} // namespace ondrel::devserver::demo
