#include "features/settings/accounts/real_name_auth_page.h"

#include "core/common/lifetime.h"
#include "services/auth/auth_api_service.h"
#include "services/upload/upload_api_service.h"
#include "shared/kit/fields.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/images/ondrel_cached_image.h"
#include "shared/widgets/toast_util.h"

namespace ondrel {

namespace {

constexpr int slotHeight = 160;

QWidget* card(const Flex& content)
{
    return new Surface(cardStyle, content);
}

/// A label and its value.
Row infoRow(const QString& label, const QString& value)
{
    return Row{Padding{16, 14}, Spacing{12}, new Text(label, styles::secondary), Stretch{},
               new Text(value, styles::body, {.align = Qt::AlignRight})};
}

struct StatusLook {
    QString icon;
    ThemeColor color;
    QString text;
    bool rows;
    bool resubmit;
};

StatusLook lookOf(int status)
{
    switch (status) {
    case RealNameRules::inReview: return {"hourglass_top", colors::warning, "审核中", true, true};
    case RealNameRules::passed: return {"check_circle", colors::success, "认证成功", true, false};
    case RealNameRules::rejected: return {"cancel", colors::danger, "审核不通过", false, true};
    default: return {"info", colors::secondaryText, {}, true, false};
    }
}

QWidget* labelled(const QString& label, bool required, QWidget* content)
{
    Row title{Spacing{2}, new Text(label, styles::label)};
    if (required)
        title.add(new Text(" *", styles::label.in(colors::danger)));
    title.add(Stretch{});
    return Column{Spacing{8}, title, content}.toWidget();
}

} // namespace

/// A box for one photo of the ID card: a tap picks one, the corner control empties it.
class PhotoSlot : public Pressable {
public:
    PhotoSlot(const QString& name, QString& address, std::function<void(PhotoSlot*)> onPick)
        : Pressable(name, {}, 12), m_address(address)
    {
        setOnTap([this, onPick = std::move(onPick)] { onPick(this); });
        setFixedHeight(slotHeight);
        m_remove = roundButton("close", "删除照片", [this] { setAddress({}); }, 28, colors::black.faded(0.5));
        m_remove->setParent(this);
        m_picture->setParent(this);
        m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        setAddress(address);
    }

    void setAddress(const QString& address)
    {
        m_address = address;
        m_picture->setSource(address);
        m_picture->setVisible(!address.isEmpty());
        m_remove->setVisible(!address.isEmpty());
        m_remove->raise();
        update();
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        m_picture->setGeometry(rect());
        m_remove->move(width() - m_remove->width() - 8, 8);
    }

    void paintEvent(QPaintEvent*) override
    {
        SmoothPainter painter(this);
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(colors::outline.get(), 1, Qt::DashLine));
        painter.setBrush(colors::field.get());
        painter.drawRoundedRect(area, 12, 12);
        if (m_address.isEmpty()) {
            const QPointF middle = area.center();
            paintIcon(painter, QRectF(middle.x() - 18, middle.y() - 30, 36, 36), "photo_camera", colors::hint);
            painter.setFont(styles::secondary.font());
            painter.setPen(colors::secondaryText.get());
            painter.drawText(QRectF(area.left(), middle.y() + 10, area.width(), 24), Qt::AlignHCenter, "点击上传");
        }
        paintShade(painter, area);
        paintFocusRing(painter, area);
    }

private:
    QString& m_address;
    OndrelCachedImage* m_picture = new OndrelCachedImage({}, {.fit = ImageFit::Cover, .borderRadius = 12});
    Pressable* m_remove = nullptr;
};

RealNameAuthPage::RealNameAuthPage()
{
    setAppBar(new CustomAppBar("实名认证"));
    showState();
    loadAuthInfo();
}

Task<> RealNameAuthPage::loadAuthInfo()
{
    try {
        const Json record = co_await AuthApiService::getRealNameInfo();
        m_record = record.isObject() ? record : Json(QJsonObject{});
        m_showForm = RealNameRules::statusOf(m_record) == RealNameRules::none;
        m_form = RealNameRules::Form::of(m_record);
    } catch (const std::exception&) {
        // The client has shown why; the record shown before stands, an unknown one at first.
    }
    m_loading = false;
    showState();
}

void RealNameAuthPage::showState()
{
    m_name = m_idNumber = nullptr;
    m_submit = nullptr;
    if (m_loading)
        return setBody(Column{Stretch{}, Centered{new Spinner}, Stretch{}});
    setBody(m_showForm ? formView() : statusView());
}

QWidget* RealNameAuthPage::statusView()
{
    const StatusLook look = lookOf(RealNameRules::statusOf(m_record));
    Column head{Padding{16, 28, 16, 24}, Spacing{10}, Centered{emblem(look.icon, look.color, 72)}};
    if (!look.text.isEmpty())
        head.add(Centered{new Text(look.text, styles::title)});
    const QString reason = m_record["failReason"].text();
    if (RealNameRules::statusOf(m_record) == RealNameRules::rejected && !reason.isEmpty())
        head.add(new Text("原因：" + reason, styles::secondary.in(colors::danger), centered));

    Column body{Spacing{0}};
    body.add(head);
    if (look.rows) {
        body.add(divider());
        body.add(infoRow("真实姓名", m_record["realName"].text()));
        body.add(divider(Qt::Horizontal, 16));
        body.add(infoRow("证件号码", RealNameRules::maskIdCard(m_record["idCardNumber"].text())));
        if (const auto time = RealNameRules::authTimeOf(m_record)) {
            body.add(divider(Qt::Horizontal, 16));
            body.add(infoRow("认证时间", *time));
        }
        body.add(Gap{4});
    }
    Column page{Padding{16}, Spacing{16}, card(body)};
    if (look.resubmit)
        page.add(new Button("重新提交",
                            [this] {
                                m_showForm = true;
                                m_form = RealNameRules::Form::of(m_record);
                                showState();
                            },
                            {.height = 48, .textSize = 16}));
    page.add(Stretch{});
    return new ScrollView(page);
}

QWidget* RealNameAuthPage::formView()
{
    m_name = new TextField("请输入真实姓名");
    m_idNumber = new TextField("请输入身份证号码");
    m_name->setText(m_form.realName);
    m_idNumber->setText(m_form.idCardNumber);
    m_name->changed.listen(this, [this](const QString& text) { m_form.realName = text; });
    m_idNumber->changed.listen(this, [this](const QString& text) { m_form.idCardNumber = text; });
    const auto pick = [this](PhotoSlot* slot) { pickAndUploadImage(slot); };
    auto* front = new PhotoSlot("身份证正面", m_form.idCardFront, pick);
    auto* back = new PhotoSlot("身份证反面", m_form.idCardBack, pick);
    m_submit = new Button("提交认证", [this] { submit(); }, {.height = 48, .textSize = 16});
    m_submit->setBusy(m_submitting);

    auto* tip =
        new Surface({colors::warning.faded(0.1), 12},
                    Row{Padding{12, 10}, Spacing{8}, Aligned{new Icon("info", 18, colors::warning), Qt::AlignTop},
                        Expanded{new Text("请确保上传的身份证照片清晰、完整，信息真实有效",
                                          styles::secondary.in(colors::warning), wrapped)}});
    return new ScrollView(Column{
        Padding{16}, Spacing{16}, tip,
        card(Column{Padding{16}, Spacing{16}, labelled("真实姓名", false, m_name),
                    labelled("身份证号码", false, m_idNumber)}),
        card(Column{Padding{16}, Spacing{16}, labelled("身份证正面", true, front), labelled("身份证反面", true, back)}),
        m_submit, Stretch{}});
}

Task<> RealNameAuthPage::pickAndUploadImage(PhotoSlot* slot)
{
    const QStringList picked = co_await FilePicker::open(FilePicker::Kind::Image);
    if (picked.isEmpty())
        co_return;
    QString address;
    try {
        address = UploadApiService::uploadedAddress(co_await UploadApiService::uploadImage(picked.first(), true));
    } catch (const std::exception&) {
        // Told below, as an upload without an address is.
    }
    if (address.isEmpty())
        co_return ToastUtil::show("图片上传失败或未获取到图片地址");
    slot->setAddress(address);
}

Task<> RealNameAuthPage::submit()
{
    if (m_submitting)
        co_return;
    if (const auto refusal = m_form.refusal())
        co_return ToastUtil::show(*refusal);
    m_submitting = true;
    m_submit->setBusy(true);
    const Finally idle(this, [this] {
        m_submitting = false;
        if (m_submit)
            m_submit->setBusy(false);
    });
    try {
        co_await AuthApiService::submitRealNameAuth(m_form.body());
    } catch (const std::exception& error) {
        co_return ToastUtil::show("提交失败：" + errorText(error));
    }
    ToastUtil::show("提交成功，请等待审核");
    m_showForm = false;
    co_await loadAuthInfo();
}

} // namespace ondrel
