/*
 * Asks an X11 window manager how wide a frame it will put around a window that is not shown yet.
 * It finds the root window, checks that the request is supported, sends it, and then polls the
 * window's property until the answer is there or the wait runs out. A step that fails gives
 * nullopt, as does a build without TALLIVO_X11, so callers need to manage without the margins.
 */
#include "ui/desktop/frame_extents.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef TALLIVO_X11
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <vector>
#endif

namespace tallivo::ui {

#ifdef TALLIVO_X11
namespace {

// How long the window manager gets to answer.  Window managers that offer the message set
// the property at once; the wait only bounds a busy or broken one.
constexpr auto kAnswerWait = std::chrono::milliseconds(300);
// At 2 ms a round, the 300 ms wait allows about 150 reads at most.
constexpr auto kPollInterval = std::chrono::milliseconds(2);

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb hands out replies that the caller must free. A null reply is fine here, since unique_ptr
// does not call its deleter on null.
template <typename Reply>
ReplyPtr<Reply> Own(Reply* reply) {
    return {reply, &std::free};
}

// The 1 means "only if it exists": a name that nobody has interned gives XCB_ATOM_NONE instead of
// a new atom, as does a failed reply.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    const auto reply = Own(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a property, empty when it is missing or of another type.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type, std::uint32_t count) {
    const auto reply = Own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr));
    if (!reply || reply->format != 32 || reply->type != type) {
        return {};
    }
    // The length comes in bytes, so 16 bytes make 4 values. They are copied out because the reply
    // is freed on return.
    const std::span values(static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) /
                               sizeof(std::uint32_t));
    return {values.begin(), values.end()};
}

}  // namespace

// Blocks the calling thread while it waits, for about kAnswerWait when no answer comes.
std::optional<QMargins> FrameExtentsBeforeShow(QWidget& widget) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return std::nullopt;
    }
    xcb_connection_t* connection = x11->connection();
    // winId() creates the native window if there is none yet, so the request has a window to name
    // before the widget is shown.
    const auto window = static_cast<xcb_window_t>(widget.winId());
    const auto tree =
        Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree) {
        return std::nullopt;
    }
    const xcb_window_t root = tree->root;

    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    const std::vector<std::uint32_t> offered =
        Cardinals(connection, root, supported, XCB_ATOM_ATOM, 1024);
    if (request == XCB_ATOM_NONE ||
        std::find(offered.begin(), offered.end(), request) == offered.end()) {
        return std::nullopt;
    }

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // Sent to the root window with the substructure masks, because that is where a window manager
    // listens; message.window tells it which window is meant.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    // The property is read before the clock is checked, so there is at least one read.
    do {
        const std::vector<std::uint32_t> sides =
            Cardinals(connection, window, extents, XCB_ATOM_CARDINAL, 4);
        if (sides.size() == 4) {
            // Left, right, top, bottom, in the screen's pixels.
            const qreal ratio = widget.devicePixelRatioF();
            const auto scaled = [ratio](std::uint32_t side) {
                return static_cast<int>(std::lround(side / ratio));
            };
            // QMargins takes left, top, right, bottom, so the middle two values change places.
            // With a ratio of 2, the sides 2, 2, 56, 2 become left 1, top 28, right 1, bottom 1.
            return QMargins(scaled(sides[0]), scaled(sides[2]), scaled(sides[1]), scaled(sides[3]));
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

#else

std::optional<QMargins> FrameExtentsBeforeShow(QWidget& /*window*/) {
    return std::nullopt;
}

#endif

}  // namespace tallivo::ui
