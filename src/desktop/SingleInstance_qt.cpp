/*
 * Reaches the running instance through QLocalSocket: a bare connection asks it to come forward,
 * one that carries bytes hands over a path.
 */
#include "desktop/SingleInstance.h"

#include <QLocalSocket>

void NotifyRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(ActivationServerName(), QIODevice::WriteOnly);
    if (socket.waitForConnected(AnswerMilliseconds))
        socket.disconnectFromServer();
}

bool HandOverToRunningInstance(const QString& absolutePath)
{
    const QByteArray data = absolutePath.toUtf8();
    QLocalSocket socket;
    socket.connectToServer(ActivationServerName(), QIODevice::WriteOnly);
    if (!socket.waitForConnected(AnswerMilliseconds))
        return false;
    qint64 written = socket.write(data);
    // write may only fill the socket's buffer; the loop pushes it out until it is empty or a wait
    // fails.
    while (written == data.size() && socket.bytesToWrite() > 0 && socket.waitForBytesWritten(AnswerMilliseconds)) { }
    const bool sent = written == data.size() && socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(AnswerMilliseconds);
    return sent;
}
