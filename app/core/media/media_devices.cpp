/*
 * Chooses the GStreamer elements for the speaker, the microphone and the cameras. Each has an
 * environment variable that wins over the default. For cameras it also replaces the search, which
 * otherwise asks the v4l2 provider in the background and turns each video source into a name and a
 * pipeline fragment.
 */
#include "core/media/media_devices.h"

#include "core/common/log.h"
#include "core/media/pipeline.h"

namespace ondrel::MediaDevices {

namespace {

/// 720p where the camera has it. Most reach their full frame rate at that size only as JPEG.
constexpr auto preferredFormats =
    "image/jpeg,width=1280,height=720;video/x-raw,width=1280,height=720;video/x-raw;image/jpeg";

CameraDescription describe(GstDevice* device)
{
    // A created element starts with a floating reference; sinking it makes the reference ours, for
    // the owner to release.
    const auto element = gst::own(gst_object_ref_sink(gst_device_create_element(device, nullptr)));
    gchar* path = nullptr;
    g_object_get(element.get(), "device", &path, nullptr);
    return {gst::takeText(gst_device_get_display_name(device)),
            QString(R"(v4l2src device="%1" ! capsfilter caps="%2" ! decodebin)")
                .arg(gst::takeText(path), preferredFormats)};
}

QList<CameraDescription> systemCameras()
{
    gst::initialise();
    const auto provider = gst::own(gst_device_provider_factory_get_by_name("v4l2deviceprovider"));
    // Without the v4l2 plugin there is no provider, which reads as no camera, not as an error.
    if (!provider)
        return {};
    QList<CameraDescription> found;
    GList* devices = gst_device_provider_get_devices(provider.get());
    for (const GList* item = devices; item; item = item->next)
        if (auto* device = static_cast<GstDevice*>(item->data); gst_device_has_classes(device, "Video/Source"))
            found.append(describe(device));
    // The list and a reference to each device in it are ours, so both are released here.
    g_list_free_full(devices, gst_object_unref);
    return found;
}

} // namespace

QString speaker()
{
    return qEnvironmentVariable("ONDREL_SPEAKER", "autoaudiosink");
}

QString speakerFailure(const QString& detail)
{
    debugLog("Speaker failed: %1", detail);
    return "无法播放声音: 扬声器不可用";
}

QString microphone()
{
    // Not autoaudiosrc, which records silence without a word when there is no microphone.
    return qEnvironmentVariable("ONDREL_MICROPHONE", "pulsesrc");
}

Task<QList<CameraDescription>> cameras()
{
    if (!qEnvironmentVariableIsSet("ONDREL_CAMERAS"))
        co_return co_await runInBackground(&systemCameras);
    QList<CameraDescription> configured;
    // "a|b" and "a||b" both give two cameras, and each source text doubles as the camera's name.
    for (const QString& source : qEnvironmentVariable("ONDREL_CAMERAS").split('|', Qt::SkipEmptyParts))
        configured.append({source, source});
    co_return configured;
}

} // namespace ondrel::MediaDevices
