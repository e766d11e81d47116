/*
 * Takes a single snapshot of the shareable screens and windows, shows one button for each in a
 * modal dialog and suspends until it closes. A button closes the dialog with its index, and that
 * index is then looked up in the same snapshot. Windows that open or close meanwhile therefore
 * can't shift the choice.
 */
#include "features/meeting/widgets/desktop_source_picker.h"

#include "shared/kit/layout.h"
#include "shared/kit/scroll_view.h"
#include "shared/kit/text.h"
#include "shared/navigation/navigator.h"
#include "shared/widgets/modal_util.h"

namespace ondrel {

Task<std::optional<DesktopSource>> pickDesktopSource(QWidget* context)
{
    const QList<DesktopSource> sources = desktopSources();
    auto* dialog = new QWidget;
    const Action cancel = [dialog] { Navigator::close(dialog); };
    Column list{Spacing{8}};
    for (qsizetype n = 0; n < sources.size(); ++n) {
        auto* choice = new Button(sources[n].name, {},
                                  {.kind = ButtonKind::Tonal,
                                   .height = 44,
                                   .radius = 10,
                                   .icon = sources[n].isWindow ? "web_asset" : "desktop_windows"});
        // `n` is captured by value, so the third button closes the dialog with 2 whatever the loop
        // does afterwards.
        choice->setOnTap([choice, n] { Navigator::close(choice, int(n)); });
        list.add(choice);
    }
    if (sources.isEmpty())
        list.add(new Text("没有可共享的屏幕或窗口", styles::secondary, {.align = Qt::AlignCenter}));
    auto* scroll = new ScrollView(list);
    scroll->setMaximumHeight(360);
    dialogLayout("选择共享内容", scroll, {cancelButton(cancel)}, cancel).attachTo(dialog);
    const std::optional<qint64> chosen =
        (co_await showModal(context, dialog, ModalUtil::dialogOptions())).json().optInteger();
    // A cancel passes no index and ends here, as does a number outside the list: of three sources
    // only 0 to 2 count.
    if (!chosen || *chosen < 0 || *chosen >= sources.size())
        co_return std::nullopt;
    co_return sources[*chosen];
}

} // namespace ondrel
