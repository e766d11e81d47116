/*
 * Shows a form for reporting a target and, once the report is accepted, swaps the page's body for
 * a thank-you view. The form object holds the reason and the pictures; a change goes to it first
 * and the widgets are then redrawn from it. The description stays in the text area until submit
 * reads it. Uploads and the submission are coroutines that may overlap, so an upload that ends
 * tests the picture limit again and draws only while the form's widgets are still there.
 */
#include "features/profile/complaints/complaint_initiate_page.h"

#include "core/common/error.h"
#include "core/common/lifetime.h"
#include "features/profile/complaints/evidence_grid.h"
#include "services/upload/upload_api_service.h"
#include "shared/kit/fields.h"
#include "shared/kit/layout.h"
#include "shared/kit/paint.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/navigation/menu.h"
#include "shared/navigation/responsive_util.h"
#include "shared/utils/image_picker_util.h"
#include "shared/widgets/setting_list_tile.h"
#include "shared/widgets/toast_util.h"

#include <QPlainTextEdit>

namespace ondrel {

namespace {

constexpr int maxContent = 512;
constexpr int tileSize = 76;

QWidget* card(const Flex& content)
{
    return new Surface(cardStyle, content);
}

/// A row with its title on the left and a value on the right.
Row labelled(const QString& title, QWidget* value)
{
    return Row{Padding{16, 14}, Spacing{12}, new Text(title, styles::label), Stretch{}, value};
}

} // namespace

ComplaintInitiatePage::ComplaintInitiatePage(ComplaintForm form) : m_form(std::move(form))
{
    setAppBar(new CustomAppBar("投诉举报"));
    setBody(formView());
}

// Builds the widgets and stores those that later handlers update. The call to showPictures has to
// come after both m_pictures and m_count are made, since it writes to the two of them; it also
// sets the add tile and the first "0/9".
QWidget* ComplaintInitiatePage::formView()
{
    m_reason = new Text("请选择", styles::body.in(colors::secondaryText));
    m_count = new Text({}, styles::caption);
    m_pictures = new EvidenceGrid({.tileSize = tileSize, .removable = true});
    m_pictures->addTapped.listen(this, [this] { pickAndUploadImage(); });
    m_pictures->removeTapped.listen(this, [this](int index) { removeImage(index); });
    m_content = new TextArea("请填写投诉内容", 5, 5, {.maxCharacters = maxContent, .fill = colors::none});
    auto* counter = new Text(QString("0/%1").arg(maxContent), styles::caption, {.align = Qt::AlignRight});
    // The count is of UTF-16 units, as QString::size gives them, so an emoji such as 😀 adds two:
    // "ok😀" shows 4/512.
    m_content->changed.listen(
        this, [counter](const QString& text) { counter->setText(QString("%1/%2").arg(text.size()).arg(maxContent)); });
    m_submit = new Button("提交", [this] { submit(); }, {.height = 48, .textSize = 16});
    auto* target = new Text(m_form.targetName(), styles::body.in(colors::secondaryText), {.align = Qt::AlignRight});
    auto* reason = new SettingListTile("投诉原因", [this] { showReasonPicker(); }, {.trailing = m_reason});
    reason->setContentsMargins(0, 0, 0, 0);
    showPictures();

    auto* scroll = new ScrollView(Column{
        Padding{16}, Spacing{12}, card(Column{labelled("投诉对象", target), divider(Qt::Horizontal, 16), reason}),
        card(Column{Padding{16}, Spacing{12}, Row{new Text("图片证据(选填)", styles::label), Stretch{}, m_count},
                    m_pictures}),
        card(Column{Padding{16, 12}, Spacing{4}, m_content, counter}), Stretch{}});
    return Column{Expanded{scroll}, Row{Padding{16, 8, 16, 16}, Expanded{m_submit}}}.toWidget();
}

QWidget* ComplaintInitiatePage::successView()
{
    auto* history = new SettingListTile("我的投诉", [this] { ResponsiveUtil::push(this, "/complaint_history"); },
                                        {.trailing = new Text("查看历史记录", styles::body.in(colors::secondaryText))});
    return Column{
        Padding{24, 48, 24, 16},
        Spacing{14},
        Centered{emblem("check_circle", colors::success, 96)},
        Centered{new Text("感谢您的反馈，我们将尽快处理", styles::title)},
        new Text("我们将在3个工作日内审核并反馈结果,感谢你的监督与反馈", styles::secondary,
                 {.maxLines = 0, .align = Qt::AlignHCenter}),
        Gap{16},
        card(Column{history}),
        Stretch{},
        new Button("完成", [this] { ResponsiveUtil::pop(this); }, {.height = 48, .textSize = 16}),
    }
        .toWidget();
}

// The form keeps the reason's code, which is what gets sent, while the tile shows its name. Each
// menu item captures its own copy of the reason, because the tap comes after the loop has moved
// on.
Task<> ComplaintInitiatePage::showReasonPicker()
{
    QList<MenuItem> items;
    for (const complaints::Reason& reason : complaints::reasons())
        items.append({.label = reason.name, .onTap = [this, reason] {
                          m_form.setReason(reason.code);
                          m_reason->setText(reason.name);
                          // Replaces the secondary colour of the "请选择" placeholder, so a chosen
                          // reason reads as a value.
                          m_reason->setTextStyle(styles::body);
                      }});
    co_await showActionSheet(this, items, "选择投诉原因");
}

// Nothing stops a second upload from starting while one runs. With 8 pictures, two uploads can
// both pass the first check; the one that ends first takes place 9 and the other is turned down by
// addPicture.
Task<> ComplaintInitiatePage::pickAndUploadImage()
{
    if (m_form.isFull())
        co_return ToastUtil::show("最多上传9张图片");
    const auto path = co_await ImagePickerUtil::pickImageFromGallery();
    if (!path)
        co_return ToastUtil::show("未选择图片");
    // Stays empty when the upload throws, so the one check below handles both an exception and a
    // reply that yields no address.
    QString url;
    try {
        url = UploadApiService::uploadedAddress(co_await UploadApiService::uploadImage(*path));
    } catch (const std::exception&) {
        // The upload shows no message of its own.
    }
    if (url.isEmpty())
        co_return ToastUtil::show("图片上传失败");
    // Another upload may have filled the form meanwhile.
    if (!m_form.addPicture(url))
        co_return ToastUtil::show("最多上传9张图片");
    showPictures();
}

// The grid's index can be used on the form directly, because showPictures hands the pictures over
// in the form's own order. The redraw also brings the add tile back when nine pictures become
// eight.
void ComplaintInitiatePage::removeImage(int index)
{
    m_form.removePicture(index);
    showPictures();
}

void ComplaintInitiatePage::showPictures()
{
    // Also guards m_count: submit clears both pointers together, so testing one is enough.
    if (!m_pictures)
        return;
    QList<complaints::Evidence> pictures;
    // The same address serves as thumbnail and as full picture; the form holds just one per
    // upload.
    for (const QString& url : m_form.pictures())
        pictures.append({url, url});
    m_pictures->setPictures(pictures);
    m_pictures->setAddable(!m_form.isFull());
    m_count->setText(QString("%1/%2").arg(m_form.pictures().size()).arg(ComplaintForm::maxPictures));
}

// The order matters: a refused form returns before the busy state is set, and the complaint is put
// together before the request is awaited, so a picture that finishes uploading during the request
// is not part of it.
Task<> ComplaintInitiatePage::submit()
{
    // A second tap during the request would otherwise file the complaint twice.
    if (m_submitting)
        co_return;
    const QString content = m_content->text();
    if (const auto refusal = m_form.refusal(content))
        co_return ToastUtil::show(*refusal);
    m_submitting = true;
    m_submit->setBusy(true);
    // Undoes the busy state after a failure as well as a success. After a success it runs last,
    // when the form view has already been replaced; m_submit is null by then, which keeps it from
    // touching the old button.
    const Finally done(this, [this] {
        m_submitting = false;
        if (m_submit)
            m_submit->setBusy(false);
    });
    try {
        co_await ComplaintApiService::initiateComplaint(m_form.complaint(content));
    } catch (const std::exception& error) {
        co_return ToastUtil::show("投诉提交失败: " + errorText(error));
    }
    ToastUtil::show("投诉提交成功");
    // The form goes; an upload that ends later has nothing left to show its picture in.
    m_submit = nullptr;
    m_pictures = nullptr;
    m_count = nullptr;
    setBody(successView());
}

} // namespace ondrel
