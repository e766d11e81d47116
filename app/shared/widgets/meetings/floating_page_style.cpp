/*
 * Supplies two scripts for a web page: one injects a style that shrinks it to a small card, the
 * other takes that style out again.
 */
#include "shared/widgets/meetings/floating_page_style.h"

#include "shared/theme/palette.h"

namespace ondrel {

QString floatingPageStyle()
{
    // The page is laid out at 360 x 540 and scaled by a third to 120 x 180. Removing the old style
    // first leaves just one after repeated runs, and the resize event lets the page measure itself
    // again.
    return QString(R"JS((() => {
  document.getElementById('pip-style-inject')?.remove();
  const style = document.createElement('style');
  style.id = 'pip-style-inject';
  style.textContent = `
    header, .MuiAppBar-root, footer, .MuiBottomNavigation-root, .MuiToolbar-root { display: none !important; }
    html { position: fixed !important; width: 120px !important; height: 180px !important;
      background: transparent !important; overflow: hidden !important; }
    body { width: 360px !important; height: 540px !important; margin: 0 !important; padding: 0 !important;
      transform: scale(0.333333); transform-origin: 0 0; background-color: %1 !important;
      overflow: hidden !important; }
    #root { width: 100% !important; height: 100% !important; overflow: hidden !important; }`;
  (document.head || document.documentElement).appendChild(style);
  window.dispatchEvent(new Event('resize'));
})();)JS")
        .arg(palette::floatingPageStyle::cardPage.get().name());
}

QString fullPageStyle()
{
    return R"JS((() => {
  document.getElementById('pip-style-inject')?.remove();
  window.dispatchEvent(new Event('resize'));
})();)JS";
}

} // namespace ondrel
