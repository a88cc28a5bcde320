#pragma once

#include <QString>
#include <QVariant>
#include <chrono>

namespace tallivo::ui {

// A settings file in the INI form QSettings writes, read and written through QSettings with
// two guards that a plain QSettings on the file lacks:
//   - a path that exists but is no regular file (a FIFO, a device, a folder) counts as
//     absent: it is never opened, because opening a FIFO blocks until someone writes to it;
//   - a write waits for the file's lock (the "<file>.lock" that every QSettings writer of
//     the file takes) only `lockWait`, then gives up, so a lock held by another process
//     never holds up the caller.
// A symbolic link to a regular file is read and written through, as QSettings does.

// The fallback when the file is absent, unusable or has no such key.
[[nodiscard]] QVariant ReadSetting(const QString& path, const QString& key,
                                   const QVariant& fallback);

// Creates or replaces `key`, keeping the file's other keys.  False when nothing was written:
// the file is no regular file or is read-only, its folder cannot be made, or the lock stayed
// taken for `lockWait`.
bool WriteSetting(const QString& path, const QString& key, const QVariant& value,
                  std::chrono::milliseconds lockWait);

}  // namespace tallivo::ui
