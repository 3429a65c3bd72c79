// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/PlatformStart.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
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

// Qt's platform says it could not reach a display (X or Wayland); any
// other fatal start-up (no such platform plugin, too little memory) is told
// in Qt's own words.
bool NoDisplay(const QString& fatal)
{
    const auto says = [](const QString& text) {
        return text.contains(QLatin1String("could not connect to display")) ||
               text.contains(QLatin1String("Failed to create wl_display"));
    };
    if (says(fatal))
        return true;
    for (const HeldMessage& held : heldMessages)
        if (says(held.text))
            return true;
    return false;
}

// A Wayland session where Qt has no Wayland platform to reach it with: it
// can only have tried X, or a plugin it could not find.
bool WaylandWithoutItsPlugin()
{
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland == nullptr || *wayland == '\0')
        return false;
    QStringList folders = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (folders.isEmpty())
        folders.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder + QStringLiteral("/libqwayland-generic.so")))
            return false;
    return true;
}

// Qt's messages before and with the fatal one, on one line.
std::string QtsOwnWords(const QString& fatal)
{
    QString words;
    for (const HeldMessage& held : heldMessages)
        words += held.text + QLatin1Char(' ');
    words += fatal;
    return words.simplified().toStdString();
}

void OnPlatformMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, text});
        return;
    }
    const std::string name = programPath.substr(programPath.find_last_of('/') + 1);
    if (WaylandWithoutItsPlugin())
        std::fprintf(stderr,
                     "%s: нет модуля Wayland для Qt: установите пакет qt6-wayland или запустите программу под "
                     "XWayland / Qt's Wayland platform is missing: install the package qt6-wayland, or run the "
                     "program under XWayland\n",
                     name.c_str());
    else if (NoDisplay(text))
        std::fprintf(stderr,
                     "%s: нет дисплея: программе нужен X-сервер или Wayland, без них запустите её под Xvfb: "
                     "xvfb-run -a %s / no display: the program needs an X server or Wayland; "
                     "without one, run it under Xvfb: xvfb-run -a %s\n",
                     name.c_str(), programPath.c_str(), programPath.c_str());
    else
        std::fprintf(stderr, "%s: оконная система Qt не запустилась / Qt's window system did not start: %s\n",
                     name.c_str(), QtsOwnWords(text).c_str());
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
