// The player behind core/media/lottie_animation.cpp, which looks at each animation before it comes here: rlottie
// trusts its input.

#include <QImage>

#include <rlottie.h>

/// Null when rlottie cannot read it.
extern "C" Q_DECL_EXPORT void* ondrelLoadLottie(const QByteArray& json)
{
    return rlottie::Animation::loadFromData(json.toStdString(), {}, {}, false).release();
}

/// Into a picture of the format ARGB32_Premultiplied.
extern "C" Q_DECL_EXPORT void ondrelRenderLottie(void* animation, size_t frame, QImage* image)
{
    static_cast<rlottie::Animation*>(animation)->renderSync(
        frame, rlottie::Surface(reinterpret_cast<uint32_t*>(image->bits()), size_t(image->width()),
                                size_t(image->height()), size_t(image->bytesPerLine())));
}

extern "C" Q_DECL_EXPORT void ondrelFreeLottie(void* animation)
{
    delete static_cast<rlottie::Animation*>(animation);
}
