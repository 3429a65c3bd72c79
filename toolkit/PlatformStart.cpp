#include "toolkit/PlatformStart.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
std::string programPath = "lab3";

void OnPlatformMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, text});
        return;
    }
    const std::string name = programPath.substr(programPath.find_last_of('/') + 1);
    std::fprintf(stderr,
                 "%s: нет дисплея: программе нужен X-сервер или Wayland, без них запустите её под Xvfb: "
                 "xvfb-run -a %s / no display: the program needs an X server or Wayland; "
                 "without one, run it under Xvfb: xvfb-run -a %s\n",
                 name.c_str(), programPath.c_str(), programPath.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

PlatformStart::PlatformStart(const char* path)
{
    if (path != nullptr && *path != '\0')
        programPath = path;
    previousHandler = qInstallMessageHandler(OnPlatformMessage);
}

void PlatformStart::Started()
{
    if (std::exchange(started_, true))
        return;
    qInstallMessageHandler(previousHandler);
    for (const auto& [type, text] : std::exchange(heldMessages, {}))
        qt_message_output(type, QMessageLogContext(), text);
}
