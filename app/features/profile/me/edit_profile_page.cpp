#include "features/profile/me/edit_profile_page.h"

#include "core/common/error.h"
#include "core/common/path.h"
#include "features/profile/me/me_rules.h"
#include "services/account/own_profile_saver.h"
#include "services/auth/auth_api_service.h"
#include "services/upload/upload_api_service.h"
#include "shared/kit/fields.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/status_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/responsive_util.h"
#include "shared/theme/palette.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/images/ondrel_cached_image.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"

#include <QLineEdit>

namespace ondrel {

using namespace palette::editProfilePage;

/// One of the two sexes, as a round mark and its name. Only the page moves the mark.
class SexChoice : public Pressable {
public:
    SexChoice(const QString& label, Action onTap) : Pressable(label, std::move(onTap), 6)
    {
        setCheckable(true);
        setFixedSize(textWidth(label, styles::body) + 34, 30);
    }

protected:
    void nextCheckState() override {}

    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        paintShade(painter, rect());
        const QRectF mark(4, (height() - 18) / 2.0, 18, 18);
        const QColor ink = (isChecked() ? colors::primary : colors::hint).get();
        strokeRounded(painter, mark, 9, ink, 1.5);
        if (isChecked())
            fillRounded(painter, mark.adjusted(4.5, 4.5, -4.5, -4.5), 9, ink);
        paintText(painter, QRectF(28, 0, width() - 28, height()), accessibleName(), styles::body);
        paintFocusRing(painter, rect());
    }
};

namespace {

QString realNameText(const Json& status)
{
    const qint64 state = status.integer();
    return state == 2 ? "已认证" : state == 1 ? "审核中" : "未认证";
}

ImagePlaceholder standInWith(QString icon)
{
    return [icon](QPainter& painter, const QRect& area) {
        fillRounded(painter, area, 6, standIn.get());
        paintIcon(painter, centeredIn(area, {22, 22}), icon, colors::hint);
    };
}

QWidget* row(const QString& title, QWidget* trailing)
{
    return Row{Padding{16, 12}, Spacing{12}, new Text(title, {15, colors::text, QFont::Medium}), Stretch{}, trailing}
        .toWidget();
}

TextField* inlineField(const QString& hint, int maxLength)
{
    auto* field = new TextField(hint, {.maxLength = maxLength, .height = 28, .fill = colors::none});
    field->editor()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setMinimumWidth(160);
    return field;
}

/// The toasts of a save, shown also when the page has closed before the server answered.
Task<> tellSaved(Task<> sent)
{
    try {
        co_await sent;
        ToastUtil::show("保存成功");
    } catch (const std::exception& error) {
        ToastUtil::show("保存失败: " + errorText(error));
    }
}

} // namespace

EditProfilePage::EditProfilePage() : m_status(new StatusView)
{
    auto* bar = new CustomAppBar("编辑个人资料");
    bar->setOnBack([this] { ResponsiveUtil::pop(this); });
    setAppBar(bar);
    setBody(m_status);
    m_status->showLoading();
    load();
}

QWidget* EditProfilePage::buildForm()
{
    m_avatar = new OndrelCachedImage({}, {.width = 40,
                                          .height = 40,
                                          .borderRadius = 8,
                                          .placeholder = standInWith("account_circle"),
                                          .errorWidget = standInWith("account_circle")});
    m_background = new OndrelCachedImage({}, {.width = 50,
                                              .height = 30,
                                              .borderRadius = 6,
                                              .placeholder = standInWith("image"),
                                              .errorWidget = standInWith("image")});
    m_nickName = inlineField("请输入昵称", nickNameLimit);
    m_signature = inlineField("请输入个性签名", 0);
    m_realName = new Text({}, styles::secondary);
    m_phone = new Text({}, styles::secondary);
    m_male = new SexChoice("男", [this] { chooseSex(1); });
    m_female = new SexChoice("女", [this] { chooseSex(0); });

    const auto picked = [this](const QString& title, ImageView* picture, Picture target) {
        return new SettingListTile(title, [this, target] { upload(target); }, {.trailing = picture});
    };
    const auto leadsTo = [this](const QString& title, Text* value, const char* route) {
        return new SettingListTile(
            title, [this, route] { openAndReload(route); },
            {.trailing = Row{Spacing{4}, value, new Icon("chevron_right", 18, colors::hint)}.toWidget()});
    };
    auto* card = new SettingGroupCard(
        {picked("头像", m_avatar, Picture::Avatar), picked("个人主页背景", m_background, Picture::Background),
         row("昵称", m_nickName), leadsTo("实名认证", m_realName, "/real_name_auth"),
         leadsTo("绑定手机", m_phone, "/bind_phone"), row("性别", Row{Spacing{12}, m_male, m_female}.toWidget()),
         row("个性签名", m_signature)},
        {0, 0}, true, 16);
    auto* saveButton = new Button("保存修改", [this] { save(); }, {.height = 46, .radius = 23});
    return new ScrollView(Column{Padding{16, 12, 16, 32}, Spacing{24}, card, saveButton, Stretch{}});
}

Task<> EditProfilePage::load()
{
    Json profile;
    try {
        profile = co_await AuthApiService::getSelfInfo();
    } catch (const std::exception&) {
        // The form shows what it held, and a save sends only what the user gave.
    }
    if (!m_nickName) {
        setBody(m_status = new StatusView(buildForm()));
        chooseSex(-1);
    }
    if (profile.isObject() && isOwnProfile(profile.object()))
        apply(profile.object());
    m_status->showContent();
}

void EditProfilePage::apply(const QJsonObject& object)
{
    const OwnProfile own = OwnProfile::fromJson(object);
    m_loaded = object;
    m_nickName->setText(own.nickname);
    m_signature->setText(own.signature);
    chooseSex(own.sex);
    m_avatarUrl = own.avatar;
    m_avatarThumbUrl = own.avatarThumb;
    m_backgroundUrl = own.background;
    m_avatar->setSource(m_avatarUrl);
    m_background->setSource(m_backgroundUrl);
    m_realName->setText(realNameText(Json(object)["authStatus"]));
    m_phone->setText(own.phone.isEmpty() ? QStringLiteral("未绑定") : own.phone);
}

Task<> EditProfilePage::openAndReload(QString route)
{
    co_await ResponsiveUtil::push(this, Path::parse(route));
    co_await load();
}

Task<> EditProfilePage::upload(Picture target)
{
    try {
        const auto path = co_await ImagePickerUtil::pickImageFromGallery();
        if (!path)
            co_return;
        ToastUtil::show("正在上传图片...");
        const Json reply = co_await UploadApiService::uploadImage(*path, true);
        if (!reply.isPresent())
            co_return ToastUtil::show("上传失败: 接口无返回");
        const auto uploaded = uploadedPictureOf(reply);
        if (!uploaded)
            co_return ToastUtil::show("上传失败: 无法解析返回的图片地址");
        if (target == Picture::Avatar) {
            m_avatarUrl = uploaded->url;
            m_avatarThumbUrl = uploaded->thumb;
            m_avatar->setSource(m_avatarUrl);
        } else {
            m_backgroundUrl = uploaded->url;
            m_background->setSource(m_backgroundUrl);
        }
        ToastUtil::show("上传成功");
    } catch (const std::exception& error) {
        ToastUtil::show("上传异常: " + errorText(error));
    }
}

void EditProfilePage::chooseSex(int sex)
{
    if (sex >= 0)
        m_sex = sex;
    m_male->setChecked(m_sex == 1);
    m_female->setChecked(m_sex == 0);
}

void EditProfilePage::save()
{
    const ProfileDraft draft{.loaded = m_loaded,
                             .nickName = m_nickName->text(),
                             .sex = m_sex,
                             .signature = m_signature->text(),
                             .headImage = m_avatarUrl,
                             .headImageThumb = m_avatarThumbUrl,
                             .background = m_backgroundUrl};
    if (const auto refusal = draftRefusal(draft))
        return ToastUtil::show(*refusal);
    const OwnProfileSaver::Run run = OwnProfileSaver::instance().save(draft);
    tellSaved(run.sent);
    closeWhenSaved(run.done);
}

Task<> EditProfilePage::closeWhenSaved(Task<bool> done)
{
    if (co_await done)
        ResponsiveUtil::pop(this);
}

} // namespace ondrel
