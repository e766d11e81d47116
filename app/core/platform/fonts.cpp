#include "core/platform/fonts.h"

#include <fontconfig/fontconfig.h>

namespace ondrel {

void leaveOutCostlyFonts()
{
    constexpr char rule[] = R"(<fontconfig><selectfont><rejectfont>
        <glob>*.woff</glob><glob>*.woff2</glob><glob>*/NotoSansCJK-Bold.ttc</glob><glob>*/NotoSansCJK-Bold.otf</glob>
    </rejectfont></selectfont></fontconfig>)";
    // Qt takes whichever configuration is current; this one is the system's with the rule added.
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rule), FcFalse) &&
        FcConfigBuildFonts(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

} // namespace ondrel
