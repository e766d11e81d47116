#pragma once

#include "core/common/task.h"
#include "shared/widgets/window/app_scaffold.h"

#include <QJsonObject>

namespace ondrel {

class ImageView;
class StatusView;
class Text;
class TextField;
class SexChoice;

/// "编辑个人资料": the own avatar, profile background, nickname, sex and signature, and the ways to the real-name and
/// phone pages. Pictures are uploaded as soon as they are picked; everything goes to the server in one save.
class EditProfilePage : public AppScaffold {
public:
    EditProfilePage();

private:
    enum class Picture { Avatar, Background };

    QWidget* buildForm();
    /// After the real-name or phone page, without the spinner; what was typed meanwhile is replaced.
    Task<> load();
    void apply(const QJsonObject& profile);
    Task<> openAndReload(QString route);
    Task<> upload(Picture target);
    void chooseSex(int sex);
    void save();
    Task<> closeWhenSaved(Task<bool> done);

    StatusView* m_status;
    ImageView* m_avatar = nullptr;
    ImageView* m_background = nullptr;
    TextField* m_nickName = nullptr;
    TextField* m_signature = nullptr;
    Text* m_realName = nullptr;
    Text* m_phone = nullptr;
    SexChoice* m_male = nullptr;
    SexChoice* m_female = nullptr;

    /// Empty until "/user/self" has given a profile.
    QJsonObject m_loaded;
    std::optional<int> m_sex;
    QString m_avatarUrl;
    QString m_avatarThumbUrl;
    QString m_backgroundUrl;
};

} // namespace ondrel
