#pragma once

#include "desktop/ActivationServer.h"
#include "desktop/InstanceLock.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The single instance: the first start holds the InstanceLock and runs the ActivationServer; a
// second start finds the lock taken and talks to the server through the functions below.

// The longest path a peer may send, in bytes: the system's own limit.
inline constexpr qsizetype MaxHandedOverPathBytes = 4096;

// How long the running instance waits for a peer that has neither closed nor sent too much.
inline constexpr int PeerMilliseconds = 3000;

// How long a second start waits for the running instance to take its connection and its data.
inline constexpr int AnswerMilliseconds = 1000;

// Whether data from the channel is the UTF-8 text of one absolute path of an existing file; the
// path when it is.
[[nodiscard]] std::optional<QString> HandedOverPath(const QByteArray& data);

// Tells the running instance to come to the front; waits at most a second for it to answer.
// The two functions are the system's part: SingleInstance_unix.cpp or SingleInstance_qt.cpp.
void NotifyRunningInstance();

// Hands an absolute path over to the running instance, which comes to the front and opens it.
// False when no running instance took all of it within a second.
[[nodiscard]] bool HandOverToRunningInstance(const QString& absolutePath);

[[nodiscard]] QString InstanceLockPath();
[[nodiscard]] QString ActivationServerName();
