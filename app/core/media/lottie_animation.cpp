/*
 * Plays a Lottie file as a looping sequence of pictures, drawn by a renderer in a separately
 * loaded module. The JSON header is checked first, and only a plausible one reaches the renderer.
 * Size, length and frame count are worked out once on opening; each call of next() then draws one
 * picture and steps on.
 */
#include "core/media/lottie_animation.h"

#include "core/common/clock.h"
#include "core/common/error.h"
#include "core/common/json.h"
#include "core/platform/modules.h"

namespace ondrel {

namespace {

constexpr double maxSeconds = 600;
constexpr int maxSide = 4096;

/// rlottie lives in a module of its own (modules/lottie), opened by the first animation.
struct Player {
    using Load = void*(const QByteArray& json);
    using Render = void(void* animation, size_t frame, QImage* image);
    using Free = void(void* animation);

    Load* load = moduleEntry<Load>("ondrel_lottie", "ondrelLoadLottie");
    Render* render = moduleEntry<Render>("ondrel_lottie", "ondrelRenderLottie");
    Free* free = moduleEntry<Free>("ondrel_lottie", "ondrelFreeLottie");
};

// Null unless all three entries were found. The lookup happens once, so a failure lasts for the
// life of the process.
const Player* player()
{
    static const Player loaded;
    return loaded.load && loaded.render && loaded.free ? &loaded : nullptr;
}

/// rlottie trusts its input, so whatever a server sent is looked at first.
bool isPlausible(const Json& animation)
{
    // Zero, negative and NaN values all fail. At 30 frames a second, op - ip may be at most 30 *
    // 600 = 18000.
    const auto within = [](double value, double most) { return value > 0 && value <= most; };
    const auto number = [&](const char* key) { return animation[key].value().toDouble(); };
    return animation["v"].isText() && !animation["layers"].array().isEmpty() && within(number("w"), maxSide) &&
           within(number("h"), maxSide) && within(number("fr"), 240) &&
           within(number("op") - number("ip"), number("fr") * maxSeconds);
}

class LottieFrames : public FrameSource {
public:
    // framesPerSecond must be positive. The division is in whole milliseconds: 20 gives 50 ms, 30
    // gives 33.
    LottieFrames(const QByteArray& json, QSize box, int framesPerSecond) : m_frameDuration(1000ms / framesPerSecond)
    {
        const Json header = Json::parse(json);
        // An implausible header and a missing module both leave the pointer null and end in the
        // same Error.
        if (isPlausible(header) && player())
            m_animation.reset(player()->load(json));
        if (!m_animation)
            throw Error("无法识别的动画");
        m_naturalSize = QSizeF(header["w"].number(), header["h"].number()).toSize().expandedTo({1, 1});
        const double scale = DecodeTarget{box}.scaleFor(m_naturalSize);
        m_size = (QSizeF(m_naturalSize) * scale).toSize().expandedTo({1, 1}).boundedTo({maxSide, maxSide});
        m_length = header["op"].number() - header["ip"].number();
        // With ip 0, op 90 and fr 30, playing at 20 a second gives 90 / 30 * 20 = 60 pictures.
        m_frameCount = std::max(1, qRound(m_length / header["fr"].number() * framesPerSecond));
    }

    QSize naturalSize() const override { return m_naturalSize; }
    int frameCount() const override { return m_frameCount; }

    PictureFrame next() override
    {
        QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so it is cleared before drawing.
        image.fill(Qt::transparent);
        // Spreads the pictures over the file's own frames: of 60 pictures over 90 frames, number
        // 59 draws frame 88, and then m_next wraps to 0.
        player()->render(m_animation.get(), size_t(m_length * m_next / m_frameCount), &image);
        m_next = (m_next + 1) % m_frameCount;
        return {image, m_frameDuration};
    }

private:
    struct Freed {
        // player() cannot be null here: unique_ptr skips a null animation, and one is loaded only
        // when the module is there.
        void operator()(void* animation) const { player()->free(animation); }
    };
    std::unique_ptr<void, Freed> m_animation;
    std::chrono::milliseconds m_frameDuration;
    QSize m_naturalSize;
    QSize m_size;
    double m_length = 0;
    int m_frameCount = 1;
    int m_next = 0;
};

} // namespace

std::unique_ptr<FrameSource> openLottie(const QByteArray& json, QSize box, int framesPerSecond)
{
    return std::make_unique<LottieFrames>(json, box, framesPerSecond);
}

} // namespace ondrel
