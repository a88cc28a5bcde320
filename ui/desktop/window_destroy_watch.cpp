/*
 * Looks at each native event before Qt does and, when the X server reports the watched window
 * destroyed, starts a zero-length timer that closes it from the event loop. The filter only
 * observes: it returns false throughout, so Qt still gets the events.
 */
#include "ui/desktop/window_destroy_watch.h"

#include <xcb/xproto.h>

#include <QCoreApplication>
#include <QWidget>

#include "ui/desktop/outside_close.h"

namespace tallivo::ui {

WindowDestroyWatch::WindowDestroyWatch(QWidget& window) : window_(window) {
    // Closing goes through the toolkit's event handling again, so it waits for the filter
    // to return.
    closeSoon_.setSingleShot(true);
    closeSoon_.setInterval(0);
    QObject::connect(&closeSoon_, &QTimer::timeout, &window,
                     [&window] { CloseFromOutside(window); });
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowDestroyWatch::~WindowDestroyWatch() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowDestroyWatch::nativeEventFilter(const QByteArray& eventType, void* message,
                                           qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    constexpr std::uint8_t kSentByClient = 0x80;
    // The top bit marks an event sent by a client, so 0x91 counts as 0x11, a DestroyNotify.
    if ((event->response_type & ~kSentByClient) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // internalWinId reads the id without creating a native window, as winId would.
    if (window_.isVisible() && destroyed->window == window_.internalWinId()) {
        closeSoon_.start();
    }
    return false;
}

}  // namespace tallivo::ui
