/*
 * Runs the picture puzzle as a modal dialog. The constructor lays out the form and starts the
 * first load. The picture box starts another load at each click, and a wrong answer does so too.
 * Closing with a `Solved` is what gives `show()` its result. Two flags keep loading and verifying
 * from overlapping themselves, since both are coroutines that the user can trigger again while
 * they wait.
 */
#include "shared/widgets/account/captcha_dialog.h"

#include "services/auth/auth_api_service.h"
#include "shared/kit/fields.h"
#include "shared/kit/surface.h"
#include "shared/widgets/images/base64_image.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

Task<std::optional<CaptchaDialog::Solved>> CaptchaDialog::show(QWidget* context)
{
    co_return (co_await showModal(context, new CaptchaDialog, {.size = {320, 0}, .dismissible = false})).as<Solved>();
}

CaptchaDialog::CaptchaDialog()
    : m_code(new TextField("请输入图形验证码", {.height = 40, .radius = 8, .style = {13}})),
      m_pictureBox(sized(new Pressable("点击换一张", [this] { loadCaptchaImage(); }), 90, 40))
{
    m_pictureBox->setToolTip(m_pictureBox->accessibleName());
    m_code->submitted.listen(this, [this] { confirm(); });
    dialogLayout("安全验证", Row{Spacing{12}, Expanded{m_code}, m_pictureBox},
                 {cancelButton([this] { Navigator::close(this); }),
                  new Button("确定", [this] { confirm(); }, {ButtonKind::Filled})})
        .attachTo(this);
    m_code->setFocus();
    loadCaptchaImage();
}

Task<> CaptchaDialog::loadCaptchaImage()
{
    // Tests and sets in one step: a click during a load returns here and leaves the running load's
    // flag alone.
    if (std::exchange(m_isLoading, true))
        co_return;
    Row{Centered{new Spinner(20)}}.attachTo(m_pictureBox);
    // Stays null when the answer has no image or the load throws; the box then shows the refresh
    // icon, and a click on it tries again.
    QWidget* content = nullptr;
    try {
        const Json captcha = co_await AuthApiService::getImgCaptcha();
        m_captchaId = captcha["id"].optText();
        if (captcha["image"].isPresent()) {
            const QImage picture = co_await Base64Image::decode(captcha["image"].text());
            content = new Base64Image(picture, m_pictureBox->size(), 8);
        }
    } catch (const std::exception&) {
        ToastUtil::show("图形验证码获取失败，请重试");
    }
    Row{Centered{content ? content : new Icon("refresh", 22, colors::hint)}}.attachTo(m_pictureBox);
    m_isLoading = false;
}

Task<> CaptchaDialog::confirm()
{
    const Solved answer{m_captchaId.value_or(QString()), m_code->text().trimmed()};
    // The exchange must stand last: were it to run before an empty code or a missing id returns,
    // the flag would stay set and block each later attempt.
    if (answer.code.isEmpty() || !m_captchaId || std::exchange(m_isVerifying, true))
        co_return;
    const Finally idle(this, [this] { m_isVerifying = false; });
    if (co_await AuthApiService::verifyImgCaptcha(answer.id, answer.code)) {
        Navigator::close(this, answer);
        co_return;
    }
    ToastUtil::show("图形验证码错误，请重新输入");
    m_code->setText({});
    loadCaptchaImage();
}

} // namespace ondrel
