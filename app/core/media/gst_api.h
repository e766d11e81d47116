/*
 * Lets code in core/media call GStreamer, GLib and libnice by their usual names while each call
 * goes through a function pointer found at run time. The real headers come first and supply the
 * types and signatures; after them, each function name is redefined as a macro that looks up the
 * symbol of the same name. Calls therefore look ordinary and are still checked against the real
 * declarations. A function that has no entry here is called directly and leaves a symbol for the
 * linker to find, so a newly used one needs its own line below.
 */
#pragma once

// Private to core/media: only its .cpp files include this, through pipeline.h.
//
// GStreamer and the libraries that it brings take milliseconds to load and megabytes to map, and the first painted list
// needs none of them. So the program is not linked with them: the first call opens them and looks the function up,
// once for each place that calls it. Every GStreamer header that core/media uses is included here, before the names
// below stand for those lookups.

#define G_DISABLE_CAST_CHECKS
// webrtcbin's library calls its interface unstable; we hold to that of 1.22.
#define GST_USE_UNSTABLE_API
#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#include <gst/video/video.h>
#include <gst/webrtc/webrtc.h>

// libnice, which webrtcbin's ICE agent is, has no headers here; its agent is a GObject.
extern "C" void nice_agent_close_async(GObject* agent, void (*closed)(GObject*, void* result, gpointer data),
                                       gpointer data);

namespace ondrel::gst {

/// The address of a function of GStreamer's libraries, which the first call opens. Throws `Error` when they cannot be
/// loaded.
void* symbol(const char* name);

} // namespace ondrel::gst

// Yields a pointer with the exact type of the declared function, so gst_object_ref(pipeline)
// becomes a lookup of "gst_object_ref" followed by a call with (pipeline). The name is not
// expanded again inside its own macro, which is why it can still mean the real declaration here.
// decltype does not evaluate its operand, so no link to the function arises. Each expansion is a
// lambda of its own with its own static, initialised once even when threads race. If symbol()
// throws, the static stays uninitialised and the next call at that place tries again.
#define ONDREL_GST(name)                                                                                               \
    ([] {                                                                                                              \
        static const auto function = reinterpret_cast<decltype(&::name)>(::ondrel::gst::symbol(#name));                \
        return function;                                                                                               \
    }())

// These names have no parameter list, so they are replaced wherever they appear, also without a
// call: a bare gst_object_unref gives the pointer and can serve as a deleter. Writing & or :: in
// front of one does not compile, because the expansion is a value and not a name.
#define g_main_context_invoke ONDREL_GST(g_main_context_invoke)
// Pushing and popping must balance on the same thread, the last context pushed being the first
// popped.
#define g_main_context_pop_thread_default ONDREL_GST(g_main_context_pop_thread_default)
#define g_main_context_push_thread_default ONDREL_GST(g_main_context_push_thread_default)
// The pointer type keeps the variadic signature, so the compiler does not check the property
// arguments here or in g_object_set. Their types must match the properties, and the list has to
// end with a null.
#define g_object_get ONDREL_GST(g_object_get)
#define g_object_set ONDREL_GST(g_object_set)
#define g_object_unref ONDREL_GST(g_object_unref)
// GLib's g_signal_connect is itself a macro that expands to this name, so it takes the same route
// without an entry of its own.
#define g_signal_connect_data ONDREL_GST(g_signal_connect_data)
#define g_signal_emit_by_name ONDREL_GST(g_signal_emit_by_name)
#define g_value_get_boxed ONDREL_GST(g_value_get_boxed)
#define g_value_get_double ONDREL_GST(g_value_get_double)
#define g_value_get_enum ONDREL_GST(g_value_get_enum)
#define gst_app_sink_pull_preroll ONDREL_GST(gst_app_sink_pull_preroll)
#define gst_app_sink_pull_sample ONDREL_GST(gst_app_sink_pull_sample)
#define gst_app_sink_set_callbacks ONDREL_GST(gst_app_sink_set_callbacks)
// Takes over the caller's reference to the buffer. That is why Lens::record can hand over a new
// buffer and never unref it.
#define gst_app_src_push_buffer ONDREL_GST(gst_app_src_push_buffer)
#define gst_app_src_set_caps ONDREL_GST(gst_app_src_set_caps)
#define gst_bin_add ONDREL_GST(gst_bin_add)
// Gives a new reference, or null when the bin has no such child; the caller has to release it.
#define gst_bin_get_by_name ONDREL_GST(gst_bin_get_by_name)
#define gst_buffer_map ONDREL_GST(gst_buffer_map)
#define gst_buffer_new_allocate ONDREL_GST(gst_buffer_new_allocate)
#define gst_buffer_new_wrapped_full ONDREL_GST(gst_buffer_new_wrapped_full)
#define gst_buffer_unmap ONDREL_GST(gst_buffer_unmap)
// The handler runs on whichever thread posts the message, often a streaming thread, so it must not
// assume the UI thread.
#define gst_bus_set_sync_handler ONDREL_GST(gst_bus_set_sync_handler)
#define gst_caps_from_string ONDREL_GST(gst_caps_from_string)
#define gst_caps_get_structure ONDREL_GST(gst_caps_get_structure)
#define gst_caps_get_size ONDREL_GST(gst_caps_get_size)
#define gst_device_create_element ONDREL_GST(gst_device_create_element)
#define gst_device_get_display_name ONDREL_GST(gst_device_get_display_name)
#define gst_device_get_properties ONDREL_GST(gst_device_get_properties)
#define gst_device_has_classes ONDREL_GST(gst_device_has_classes)
#define gst_device_provider_factory_get_by_name ONDREL_GST(gst_device_provider_factory_get_by_name)
#define gst_device_provider_get_devices ONDREL_GST(gst_device_provider_get_devices)
#define gst_element_get_static_pad ONDREL_GST(gst_element_get_static_pad)
#define gst_element_query_duration ONDREL_GST(gst_element_query_duration)
#define gst_element_query_position ONDREL_GST(gst_element_query_position)
#define gst_element_release_request_pad ONDREL_GST(gst_element_release_request_pad)
#define gst_element_request_pad_simple ONDREL_GST(gst_element_request_pad_simple)
#define gst_element_seek_simple ONDREL_GST(gst_element_seek_simple)
#define gst_element_send_event ONDREL_GST(gst_element_send_event)
// May return before the change is complete: GST_STATE_CHANGE_ASYNC means that the new state is
// still being reached.
#define gst_element_set_state ONDREL_GST(gst_element_set_state)
#define gst_element_sync_state_with_parent ONDREL_GST(gst_element_sync_state_with_parent)
#define gst_event_new_eos ONDREL_GST(gst_event_new_eos)
#define gst_init_check ONDREL_GST(gst_init_check)
#define gst_message_get_structure ONDREL_GST(gst_message_get_structure)
#define gst_message_has_name ONDREL_GST(gst_message_has_name)
#define gst_message_parse_buffering ONDREL_GST(gst_message_parse_buffering)
#define gst_message_parse_error ONDREL_GST(gst_message_parse_error)
#define gst_message_parse_state_changed ONDREL_GST(gst_message_parse_state_changed)
#define gst_mini_object_copy ONDREL_GST(gst_mini_object_copy)
// Also serves the unref macros at the end of this file, since samples, caps, buffers, messages and
// promises are all mini objects.
#define gst_mini_object_unref ONDREL_GST(gst_mini_object_unref)
#define gst_object_get_name ONDREL_GST(gst_object_get_name)
// Returns an untyped pointer, so callers cast it, as Camera::open does with GST_ELEMENT. With cast
// checks disabled above, that is a plain cast and calls nothing in GLib.
#define gst_object_ref ONDREL_GST(gst_object_ref)
#define gst_object_ref_sink ONDREL_GST(gst_object_ref_sink)
#define gst_object_unref ONDREL_GST(gst_object_unref)
#define gst_pad_get_current_caps ONDREL_GST(gst_pad_get_current_caps)
#define gst_pad_get_peer ONDREL_GST(gst_pad_get_peer)
#define gst_pad_link ONDREL_GST(gst_pad_link)
#define gst_pad_query_caps ONDREL_GST(gst_pad_query_caps)
#define gst_parse_bin_from_description ONDREL_GST(gst_parse_bin_from_description)
// Can return a pipeline and set the error as well, so a result that is not null does not prove
// that the whole description was understood.
#define gst_parse_launch ONDREL_GST(gst_parse_launch)
#define gst_pipeline_new ONDREL_GST(gst_pipeline_new)
#define gst_plugin_feature_load ONDREL_GST(gst_plugin_feature_load)
#define gst_plugin_feature_set_rank ONDREL_GST(gst_plugin_feature_set_rank)
#define gst_promise_get_reply ONDREL_GST(gst_promise_get_reply)
#define gst_promise_new_with_change_func ONDREL_GST(gst_promise_new_with_change_func)
#define gst_promise_wait ONDREL_GST(gst_promise_wait)
#define gst_registry_get ONDREL_GST(gst_registry_get)
#define gst_registry_lookup_feature ONDREL_GST(gst_registry_lookup_feature)
#define gst_sample_get_buffer ONDREL_GST(gst_sample_get_buffer)
#define gst_sample_get_caps ONDREL_GST(gst_sample_get_caps)
#define gst_sdp_message_as_text ONDREL_GST(gst_sdp_message_as_text)
#define gst_sdp_message_free ONDREL_GST(gst_sdp_message_free)
#define gst_sdp_message_medias_len ONDREL_GST(gst_sdp_message_medias_len)
#define gst_sdp_message_new_from_text ONDREL_GST(gst_sdp_message_new_from_text)
#define gst_structure_free ONDREL_GST(gst_structure_free)
#define gst_structure_get_boolean ONDREL_GST(gst_structure_get_boolean)
#define gst_structure_get_int ONDREL_GST(gst_structure_get_int)
#define gst_structure_get_name ONDREL_GST(gst_structure_get_name)
#define gst_structure_get_string ONDREL_GST(gst_structure_get_string)
#define gst_structure_get_value ONDREL_GST(gst_structure_get_value)
#define gst_structure_has_field ONDREL_GST(gst_structure_has_field)
#define gst_util_set_object_arg ONDREL_GST(gst_util_set_object_arg)
// A successful map has to be matched by gst_video_frame_unmap, and the pixel pointers hold only
// between the two.
#define gst_video_frame_map ONDREL_GST(gst_video_frame_map)
#define gst_video_frame_unmap ONDREL_GST(gst_video_frame_unmap)
#define gst_video_info_from_caps ONDREL_GST(gst_video_info_from_caps)
#define gst_webrtc_data_channel_close ONDREL_GST(gst_webrtc_data_channel_close)
#define gst_webrtc_data_channel_send_data_full ONDREL_GST(gst_webrtc_data_channel_send_data_full)
#define gst_webrtc_data_channel_send_string_full ONDREL_GST(gst_webrtc_data_channel_send_string_full)
#define gst_webrtc_session_description_free ONDREL_GST(gst_webrtc_session_description_free)
#define gst_webrtc_session_description_new ONDREL_GST(gst_webrtc_session_description_new)
// Its type comes from the declaration written by hand above, not from a library header. The
// compiler cannot notice if that differs from the real function, so the two must be kept in step.
#define nice_agent_close_async ONDREL_GST(nice_agent_close_async)

// Inline in the headers, so they have no symbol of their own.
#define gst_message_unref(message) gst_mini_object_unref(GST_MINI_OBJECT_CAST(message))
// This macro and those below take an argument, so they replace calls only. Passed by bare name,
// such a function would be the header's inline one, which refers to the library symbol directly;
// wrap it in a lambda instead.
#define gst_sample_unref(sample) gst_mini_object_unref(GST_MINI_OBJECT_CAST(sample))
// The generic copy returns a GstMiniObject, hence the outer cast. The inner one lets a const
// buffer be copied.
#define gst_buffer_copy(buffer) GST_BUFFER_CAST(gst_mini_object_copy(GST_MINI_OBJECT_CONST_CAST(buffer)))
#define gst_caps_unref(caps) gst_mini_object_unref(GST_MINI_OBJECT_CAST(caps))
#define gst_buffer_unref(buffer) gst_mini_object_unref(GST_MINI_OBJECT_CAST(buffer))
#define gst_promise_unref(promise) gst_mini_object_unref(GST_MINI_OBJECT_CAST(promise))
