#pragma once

#include "shared/widgets/window/app_scaffold.h"

namespace ondrel {

class FontPreview;
class StepSlider;
class Text;

/// "字体大小": five sizes on a slider over a preview of a chat. Only "完成" changes the window's text, and keeps the
/// size for the next start; the back arrow leaves everything as it was.
class FontSizePage : public AppScaffold {
public:
    FontSizePage();

private:
    void showStep(int step);
    void complete();

    FontPreview* m_preview;
    StepSlider* m_slider;
    Text* m_label;
};

} // namespace ondrel
