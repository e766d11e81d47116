/*
 * Signs users in by password, text message or QR code, and also registers them and resets
 * passwords. The routes share one SignIn state with captchas, message codes, QR codes and risk
 * sessions. The three ways of signing in prove who the user is and then meet in admit, which
 * either issues tokens or opens a risk session for a protected account on an unknown device. The
 * client settles that session by a message code or by consent from an old device, and then calls
 * /login again with its id.
 */
#include "devserver/devices.h"
#include "devserver/files.h"
#include "devserver/pictures.h"
#include "devserver/sign_in.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QUuid>

namespace ondrel::devserver {

namespace {

QString newKey()
{
    // Id128 gives 32 hex digits without braces or hyphens, which fit into a URL path as they are.
    return QUuid::createUuid().toString(QUuid::Id128);
}

QString digits(int count)
{
    QString text;
    // Drawn digit by digit and kept as text, so leading zeros survive: 0427 stays four characters
    // long.
    while (text.size() < count)
        text += QString::number(QRandomGenerator::global()->bounded(10));
    return text;
}

QString base64(const QImage& picture)
{
    return encodePicture(picture).toBase64();
}

QImage paintCaptcha(const QString& answer)
{
    QImage picture(180, 80, QImage::Format_RGB32);
    picture.fill(0xEEF2FF);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font("Noto Sans CJK SC", -1, QFont::Bold);
    font.setPixelSize(48);
    painter.setFont(font);
    for (int index = 0; index < answer.size(); ++index) {
        // The look depends on digit and place alone, so the same answer is painted the same way
        // each time. A 7 at index 2 gives seed 9: hue 477 % 360 = 117, and a turn of 99 % 40 - 20
        // = -1 degree.
        const int seed = answer[index].digitValue() + index;
        painter.setPen(QPen(QColor::fromHsv(seed * 53 % 360, 170, 190), 2));
        // Moving before turning makes each digit turn about its own centre. Four digits are
        // centred at x = 30, 70, 110 and 150 of the 180 pixels.
        painter.setTransform(QTransform().translate(30 + 40 * index, 40).rotate(seed * 11 % 40 - 20));
        painter.drawText(QRect(-30, -42, 60, 80), Qt::AlignCenter, answer[index]);
        painter.drawLine(-40, seed * 7 % 60 - 30, 40, 30 - seed * 13 % 60);
    }
    return picture;
}

void sendSms(Server& server, const QString& phone)
{
    // There is one code per number, so sending again replaces the earlier code.
    const QString code = server.state<SignIn>().smsCodes[phone] = digits(6);
    qInfo("Text message to %s: %s", qPrintable(phone), qPrintable(code));
}

void spendSmsCode(Server& server, const QString& phone, const Json& code)
{
    server.state<SignIn>().spendSmsCode(phone, code.text());
}

Account& accountOf(Server& server, const Json& login)
{
    if (Account* account = server.accounts().findByLogin(login.text()))
        return *account;
    throw Refusal("用户不存在");
}

// Looks up an entry or throws the given refusal. Indexing a QHash adds a missing key, so the
// contains test must stay in front. The reference is into the hash itself; do not keep it past an
// insertion or removal there.
template <class Entry>
Entry& entryOf(QHash<QString, Entry>& entries, const QString& key, const char* refusal)
{
    if (!entries.contains(key))
        throw Refusal(refusal);
    return entries[key];
}

SignIn::Risk& riskOf(Server& server, const QString& id)
{
    return entryOf(server.state<SignIn>().risks, id, "登录验证已过期");
}

SignIn::QrCode& qrCodeOf(Server& server, const QString& code)
{
    return entryOf(server.state<SignIn>().qrCodes, code, "二维码已过期");
}

/// Tokens, or the demand to verify the device first.
QJsonObject admit(Server& server, const Account& account, const Request& request)
{
    SignIn& state = server.state<SignIn>();
    // Trust belongs to the pair of user and device, so a device trusted by one user is still
    // unknown for another.
    const bool trusted = state.trustedDevices.contains({account.id, request.body["deviceCode"].text()});
    // Users outside protectedUsers are let in from any device; the others need a trusted one or
    // have to pass the risk check.
    if (trusted || !state.protectedUsers.contains(account.id)) {
        server.state<Devices>().signedIn(server, account.id, request.body);
        QJsonObject result = server.accounts().issueTokens(account.id).toJson();
        result["deviceTrustSuggestion"] = state.suggestsTrust && !trusted;
        return result;
    }
    // No tokens yet: the session remembers who is signing in, and login takes the user from there
    // when the client comes back with the id.
    const QString id = newKey();
    state.risks[id] = {account.id, request.body["deviceBrand"].text()};
    const QJsonObject online{{"deviceBrand", "Linux Device"},
                             {"lastLoginIp", "127.0.0.1"},
                             {"lastLoginTime", QDateTime::currentDateTime().toString(Qt::ISODate)}};
    // The old device is listed only while the account has a socket open; otherwise the list is
    // empty.
    return {{"riskSessionId", id},
            {"verifyMethods", QJsonArray{"SMS_CODE", "OLD_DEVICE"}},
            {"oldDeviceList", server.sockets().isOnline(account.id) ? QJsonArray{{online}} : QJsonArray()},
            {"maskedPhone", maskedPhone(account.phone)}};
}

QJsonObject login(Server& server, const Request& request)
{
    // The second round of a sign-in that admit held back. The password is not asked again, because
    // admit opens a session only after the caller has checked the user.
    if (const auto id = request.body["riskSessionId"].optText()) {
        // A copy, since the entry is removed below while its user is still needed.
        const SignIn::Risk risk = riskOf(server, *id);
        // A method other than SMS_CODE counts as consent from the old device and needs the status
        // CONFIRMED.
        if (request.body["verifyMethod"].text() == u"SMS_CODE")
            spendSmsCode(server, server.accounts().at(risk.user).phone, request.body["smsCode"]);
        else if (risk.status != u"CONFIRMED")
            throw Refusal("旧设备尚未确认");
        // Removed only after the check has passed, so a wrong code leaves the session open for
        // another try.
        server.state<SignIn>().risks.remove(*id);
        server.state<Devices>().signedIn(server, risk.user, request.body);
        return server.accounts().issueTokens(risk.user).toJson();
    }
    const Account& account = accountOf(server, request.required("userName"));
    if (account.password != request.body["password"].text())
        throw Refusal("账号或密码错误");
    return admit(server, account, request);
}

void addCodeRoutes(Server& server, SignIn& state)
{
    server.post("/captcha/img/code", [&state](const Request&) {
        const QString id = newKey();
        state.newestCaptcha = state.captchas[id] = digits(4);
        return QJsonObject{{"id", id}, {"image", base64(paintCaptcha(state.newestCaptcha))}};
    });
    const auto isSolved = [&state](const Request& request) {
        return state.captchas.value(request.required("id").text(), "none") == request.required("code").text();
    };
    server.get("/captcha/img/vertify", isSolved);
    server.post("/captcha/sms/code", [&server, &state, isSolved](const Request& request) {
        if (!isSolved(request))
            throw Refusal("图形验证码错误");
        // The captcha is used up here and not by /captcha/img/vertify, so a client can check an
        // answer there first and then send it here.
        state.captchas.remove(request.body["id"].text());
        sendSms(server, request.required("phone").text());
    });
}

void addQrRoutes(Server& server, SignIn& state)
{
    server.post("/qrLogin/generate", [&state](const Request&) {
        const QString code = state.newestQrCode = newKey();
        // Two separate secrets: the pollToken lets the client that asked for the code follow its
        // status, and the authCode is what it later exchanges for a sign-in.
        state.qrCodes[code] = {.pollToken = newKey(), .authCode = newKey()};
        return QJsonObject{{"qrCode", code},
                           {"pollToken", state.qrCodes[code].pollToken},
                           {"qrImage", "data:image/png;base64," + base64(paintQrCode(code, 600))}};
    });
    server.get("/qrLogin/status/{code}", [&server](const Request& request) {
        const SignIn::QrCode& qr = qrCodeOf(server, request.args[0]);
        // A wrong pollToken is answered like an unknown code.
        if (qr.pollToken != request.query["pollToken"].text())
            throw Refusal("二维码已过期");
        // The authCode stays empty until the phone has confirmed.
        return QJsonObject{{"status", qr.status}, {"authCode", qr.status == u"CONFIRMED" ? qr.authCode : QString()}};
    });
    server.post("/qrLogin/exchange", [&server](const Request& request) {
        SignIn::QrCode& qr = qrCodeOf(server, request.required("qrCode").text());
        if (qr.status != u"CONFIRMED" || qr.authCode != request.body["authCode"].text())
            throw Refusal("登录授权码无效");
        // One confirmation allows one exchange. This happens before admit, so if admit asks for a
        // risk check the client goes on with the riskSessionId and not with the QR code.
        qr.status = "EXPIRED";
        return admit(server, server.accounts().at(qr.user), request);
    });
    // One handler serves all three steps. It notes the signed-in caller as the user, whom the
    // exchange later signs in. A cancelled or exchanged code is EXPIRED and is refused by all
    // three.
    for (const auto& [path, status] :
         {std::pair("/qrLogin/scan", "SCANNED"), {"/qrLogin/confirm", "CONFIRMED"}, {"/qrLogin/cancel", "EXPIRED"}}) {
        server.post(path, [&server, status](const Request& request) {
            SignIn::QrCode& qr = qrCodeOf(server, request.required("qrCode").text());
            if (qr.status == u"EXPIRED")
                throw Refusal("二维码已过期");
            qr.status = status;
            qr.user = request.userId;
        });
    }
    // For a developer without a phone.
    server.get(
        "/dev/scan/{phone}",
        [&server, &state](const Request& request) {
            state.scanNewestQrCode(accountOf(server, QJsonValue(request.args[0])).id, true);
        },
        Access::Anyone);
}

void addRiskRoutes(Server& server, SignIn& state)
{
    // Looks the session up anew at each call and throws if it is gone, so handlers need no test of
    // their own.
    const auto risk = [&server](const Request& request) -> SignIn::Risk& {
        return riskOf(server, request.required("riskSessionId").text());
    };
    server.post(
        "/login/risk/sendCaptcha",
        [&server, risk](const Request& request) { sendSms(server, server.accounts().at(risk(request).user).phone); },
        Access::Anyone);
    server.post(
        "/login/risk/requestOldDeviceVerify",
        [&server, risk](const Request& request) {
            // Back to the status of a new session, so that an earlier rejection or consent does
            // not answer the new request.
            risk(request).status = SignIn::Risk().status;
            server.sockets().push(
                risk(request).user, SocketCommand::NewDeviceRequest,
                QJsonObject{{"riskSessionId", request.body["riskSessionId"].value()},
                            {"deviceBrand", risk(request).deviceBrand},
                            {"loginIp", "127.0.0.1"},
                            {"createTime", QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss")}});
        },
        Access::Anyone);
    server.get(
        "/login/risk/status/{id}",
        [&state](const Request& request) {
            // An unknown id reads as EXPIRED instead of being refused. The same goes for a session
            // that login has finished, as it is removed there.
            return QJsonObject{{"status", state.risks.value(request.args[0], {.status = "EXPIRED"}).status}};
        },
        Access::Anyone);
    for (const auto& [path, status] :
         {std::pair("/login/risk/confirm", "CONFIRMED"), {"/login/risk/reject", "REJECTED"}}) {
        server.post(path, [risk, status](const Request& request) {
            // Only the user whose sign-in is waiting may decide on it, whoever else knows the
            // session id.
            if (risk(request).user != request.userId)
                throw Refusal("无权操作");
            risk(request).status = status;
        });
    }
    server.post("/user/device/trust", [&state](const Request& request) {
        state.trustedDevices.insert({request.userId, request.required("deviceCode").text()});
    });
}

} // namespace

void SignIn::scanNewestQrCode(UserId user, bool confirm)
{
    // Acts on the code generated last, without a phone: the given user becomes its scanner, and
    // confirm decides whether it is only scanned or already confirmed.
    QrCode& qr = entryOf(qrCodes, newestQrCode, "没有等待扫描的二维码");
    qr.user = user;
    qr.status = confirm ? "CONFIRMED" : "SCANNED";
}

void SignIn::spendSmsCode(const QString& phone, const QString& code)
{
    // A number that was sent no code and a wrong code get the same refusal. The code is removed
    // only on a match, so it works once, and a mistyped one can be tried again.
    if (phone.isEmpty() || !smsCodes.contains(phone) || smsCodes[phone] != code)
        throw Refusal("短信验证码错误");
    smsCodes.remove(phone);
}

void addSignInRoutes(Server& server)
{
    // The handlers keep references to this state, so it has to live as long as the routes do.
    SignIn& state = server.state<SignIn>();
    addCodeRoutes(server, state);
    addQrRoutes(server, state);
    addRiskRoutes(server, state);

    server.post("/login", [&server](const Request& request) { return login(server, request); });
    server.post("/loginSms", [&server](const Request& request) {
        const Account& account = accountOf(server, request.required("userName"));
        // The code is looked up under the account's own number, not under the login text that was
        // sent.
        spendSmsCode(server, account.phone, request.body["code"]);
        return admit(server, account, request);
    });
    server.post("/register", [&server](const Request& request) {
        const QString phone = request.required("phone").text();
        // Tested before the code is spent, so a number already registered does not use it up.
        if (server.accounts().findByLogin(phone))
            throw Refusal("该手机号已注册");
        spendSmsCode(server, phone, request.body["code"]);
        // The last two digits choose the avatar and the last four end the nickname: a number
        // ending in 0427 gets variant 27 and a name ending in 0427.
        const QString avatar =
            publishPicture(server, "avatar.png", [variant = phone.right(2).toInt()] { return paintAvatar(variant); });
        const Account& account =
            server.accounts().add({0,
                                   phone,
                                   request.required("password").text(),
                                   {{"nickName", "翎友" + phone.right(4)}, {"headImage", avatar}}});
        return server.accounts().issueTokens(account.id).toJson();
    });
    server.put(
        "/resetPwd",
        [&server](const Request& request) {
            Account& account = accountOf(server, request.required("phone"));
            // The caller is not signed in here and gives no old password, so the message code is
            // the proof and must be spent before the password changes.
            spendSmsCode(server, account.phone, request.body["code"]);
            account.password = request.required("password").text();
        },
        Access::Anyone);
    server.get("/user/find/{id}",
               [&server](const Request& request) { return server.accounts().at(request.idArg()).profile; });
}

} // namespace ondrel::devserver
