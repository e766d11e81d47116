/*
 * Lists the user's stored phrases, hands a tapped one to the owner, and lets the user add or
 * remove them. Loading, failure and an empty list each put a status widget in the list's place,
 * and showInstead keeps the two from showing together. Adding and removing run as coroutines: a
 * dialog, then a request whose outcome is told in a toast, then an update of the list. The owner
 * calls load when the panel is shown; the constructor does not.
 */
#include "features/message/input/quick_phrases_panel.h"

#include "core/common/error.h"
#include "features/message/input/input_pieces.h"
#include "services/api/quick_phrases_api_service.h"
#include "shared/kit/fields.h"
#include "shared/kit/list_view.h"
#include "shared/kit/paint.h"
#include "shared/kit/surface.h"
#include "shared/kit/text.h"
#include "shared/widgets/modal_util.h"
#include "shared/widgets/toast_util.h"

#include <QLayout>
#include <QRegularExpression>

namespace ondrel {

// Draws the rows and turns taps into two streams, one for picking a phrase and one for asking its
// removal. It changes no data itself, so the panel decides what follows.
class PhraseList : public ItemList<QuickPhraseItem> {
public:
    PhraseList() : ItemList("常用语列表")
    {
        // A click must leave the caret in the message field.
        setFocusPolicy(Qt::TabFocus);
    }

    Stream<QString> picked;
    Stream<qint64> removalAsked;

protected:
    QString keyOf(const QuickPhraseItem& phrase) const override { return QString::number(phrase.id); }
    int heightOf(const QuickPhraseItem& phrase) const override
    {
        // The words get 22 of extra height, but a row is at least 44 high: words 20 high give 44,
        // and words 34 high give 56.
        return std::max(44, wordsOf(phrase).size().height() + 22);
    }

    QList<PaintedPart> partsOf(const QuickPhraseItem& phrase, const QRect& area) const override
    {
        return {{phrase.content, area}, {"删除这条常用语", binArea(area)}};
    }

    void paintItem(QPainter& painter, const QuickPhraseItem& phrase, const RowState& row) override
    {
        paintRowBackground(painter, row);
        const QRectF area = row.area;
        const TextBlock words = wordsOf(phrase);
        paintIcon(painter, QRectF(16, area.center().y() - 9, 18, 18), "short_text", colors::primary);
        words.paint(painter, {textLeft, area.center().y() - words.size().height() / 2.0});
        paintIcon(painter, centeredIn(binArea(row.area), {17, 17}), chatIcon("delete"),
                  row.hovered ? colors::secondaryText : colors::hint.faded(0.7));
        // The line separates rows, so the last one has none.
        if (phrase.id != items().last().id)
            painter.fillRect(QRectF(textLeft, area.bottom() - 0.5, area.width() - textLeft - 16, 0.5),
                             colors::outline.get());
    }

    void tapped(const QuickPhraseItem& phrase, QPoint place) override
    {
        // Just x is compared, so the viewport's rectangle serves as well as the row's. In a list
        // 380 wide, the bin begins at 332 and spans the row's full height.
        if (place.x() >= binArea(viewport()->rect()).left())
            removalAsked.publish(phrase.id);
        else
            picked.publish(phrase.content);
    }

    // The menu key arrives here, which is the keyboard's way to the bin.
    void longPressed(const QuickPhraseItem& phrase, QPoint) override { removalAsked.publish(phrase.id); }

private:
    static constexpr int textLeft = 42;
    static constexpr int binWidth = 48;

    static QRect binArea(const QRect& row) { return row.adjusted(row.width() - binWidth, 0, 0, 0); }

    TextBlock wordsOf(const QuickPhraseItem& phrase) const
    {
        // Both heightOf and paintItem use this, so a row is measured with the same wrapping it is
        // painted with. A viewport 380 wide leaves 380 - 42 - 48 = 290 for the words.
        return {phrase.content, {13.5}, viewport()->width() - textLeft - binWidth, {.maxLines = 2, .lineHeight = 1.25}};
    }
};

namespace {

QString cleanedErrorText(const std::exception& error)
{
    // "Error: timeout" becomes "timeout". If nothing is left after the prefix, as with "Error:",
    // the full text is shown.
    const QString cleaned = errorText(error).remove(QRegularExpression(R"(^(Exception|Error):\s*)")).trimmed();
    return cleaned.isEmpty() ? errorText(error) : cleaned;
}

/// Not bound to the panel, so the user hears of the outcome even after leaving the chat.
Task<bool> reported(Task<bool> change, QString successText)
{
    // Refusal and exception both end in a toast and false, so callers need no handler of their own
    // and just test the result.
    try {
        const bool accepted = co_await change;
        ToastUtil::show(accepted ? successText : "操作失败");
        co_return accepted;
    } catch (const std::exception& error) {
        ToastUtil::show(cleanedErrorText(error));
    }
    co_return false;
}

QWidget* newPhraseDialog()
{
    auto* field = new TextArea("请输入常用语内容...", 4, 4);
    const Action save = [field] {
        const QString text = field->text().trimmed();
        // Blank input keeps the dialog open. Closing with the text makes it the dialog's result,
        // while cancelling closes without one.
        if (text.isEmpty())
            ToastUtil::show("内容不能为空");
        else
            Navigator::close(field, text);
    };
    QWidget* dialog = dialogLayout("新增常用语", field,
                                   {cancelButton([field] { Navigator::close(field); }), new Button("保存", save)})
                          .toWidget();
    field->setFocus();
    return dialog;
}

QWidget* removalDialog()
{
    auto* words = new Text("确定要删除这条常用语吗？", styles::body.in(colors::text.faded(0.75)), centered);
    // Confirming closes with a value and cancelling without, so remove needs to test just whether
    // a result is present.
    auto* confirm = new Button("删除", [words] { Navigator::close(words, true); },
                               {.kind = ButtonKind::Filled, .color = colors::danger});
    return dialogLayout("删除常用语", words, {cancelButton([words] { Navigator::close(words); }), confirm}).toWidget();
}

Column notice(const QString& icon, int iconSize, const QString& text, QWidget* action = nullptr)
{
    return Column{Spacing{10},
                  Stretch{},
                  Centered{new Icon(icon, iconSize, colors::hint)},
                  Centered{new Text(text, styles::secondary)},
                  Centered{action},
                  Stretch{}};
}

} // namespace

QuickPhrasesPanel::QuickPhrasesPanel(std::function<void(QString)> onFill, Action onBack)
    : m_list(new PhraseList), m_count(new Text({}, styles::caption.in(colors::hint)))
{
    m_list->picked.listen(this, std::move(onFill));
    m_list->removalAsked.listen(this, [this](qint64 id) { remove(id); });

    auto* back = new Pressable(
        "返回", std::move(onBack),
        Row{Padding{6, 4, 10, 4}, Spacing{2}, new Icon("chevron_left", 18), new Text("返回", styles::secondary)});
    auto* create = new Button("新增", [this] { add(); }, {.height = 28, .textSize = 12, .icon = "add"});
    // The expanding parts on both sides share the free width, which keeps the title in the middle
    // although the two buttons differ in size.
    const Row header{Padding{8, 8, 12, 8},
                     Spacing{4},
                     Expanded{Row{back, Stretch{}}},
                     new Text("常用语", styles::label.bold()),
                     m_count,
                     Expanded{Row{Stretch{}, create}}};
    Column{header, divider(), Expanded{m_list}}.attachTo(this);
    // The layout exists once the column is attached, so this has to come after it.
    layout()->setContentsMargins(0, 0, 0, 4);
}

Task<> QuickPhrasesPanel::load()
{
    // Each load takes a number, and a result is used if no later load has begun. If load 2 starts
    // while 1 is waiting, the answer to 1 finds m_loads at 2 and is dropped, and so is its
    // failure.
    const int turn = ++m_loads;
    showInstead(Column{Centered{new Spinner}}.toWidget());
    try {
        QList<QuickPhraseItem> phrases = co_await QuickPhrasesApiService::getList();
        if (turn == m_loads)
            setPhrases(std::move(phrases));
    } catch (const std::exception&) {
        const QString text = "加载失败，点击重试";
        if (turn == m_loads)
            showInstead(new Pressable(text, [this] { load(); }, notice("refresh", 28, text)));
    }
}

Task<> QuickPhrasesPanel::add()
{
    const QString text = (co_await showModal(this, newPhraseDialog(), ModalUtil::dialogOptions())).json().text();
    // The dialog does not accept blank text, so an empty string here means that it was left
    // without saving.
    if (text.isEmpty())
        co_return;
    ToastUtil::show("正在添加...");
    // The request returns just a bool, so the list is fetched again to get the new phrase with its
    // id.
    if (co_await reported(QuickPhrasesApiService::add(text), "添加成功"))
        load();
}

Task<> QuickPhrasesPanel::remove(qint64 id)
{
    if (!(co_await showModal(this, removalDialog(), ModalUtil::dialogOptions())).isPresent())
        co_return;
    if (!co_await reported(QuickPhrasesApiService::remove(id), "删除成功"))
        co_return;
    // The items are read after the waiting, so changes made in the meantime are kept. No reload is
    // needed, and setPhrases corrects the count and shows the empty notice when the last phrase
    // goes.
    QList<QuickPhraseItem> left = m_list->items();
    left.removeIf([id](const QuickPhraseItem& phrase) { return phrase.id == id; });
    setPhrases(std::move(left));
}

void QuickPhrasesPanel::setPhrases(QList<QuickPhraseItem> phrases)
{
    m_count->setText(phrases.isEmpty() ? QString() : QString("(%1)").arg(phrases.size()));
    QWidget* status = nullptr;
    // The status is prepared before the list is moved away below, after which phrases can no
    // longer be asked whether it is empty.
    if (phrases.isEmpty()) {
        auto* create = new Button("添加常用语", [this] { add(); },
                                  {.kind = ButtonKind::Plain, .height = 32, .textSize = 13, .icon = "add"});
        status = notice("chat_bubble_outline", 36, "暂无常用语", create).toWidget();
    }
    m_list->setItems(std::move(phrases));
    showInstead(status);
}

void QuickPhrasesPanel::showInstead(QWidget* status)
{
    // The panel holds at most one status widget: the old one is discarded as the new one is
    // stored. Null brings the list back.
    discard(std::exchange(m_status, status));
    m_list->setVisible(!status);
    if (status) {
        // Lets the status fill the space that the hidden list leaves.
        status->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout()->addWidget(status);
    }
}

} // namespace ondrel
