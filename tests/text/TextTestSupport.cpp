/*
 * Implements the shared helpers of the text tests: one sets the workspace's text state by hand,
 * the others build expected texts from language keys or look up what the recording host has on
 * record.
 */
#include "TextTestSupport.h"
#include "QtPrinters.h"

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

void TextTest::UseLines(const QStringList& lines, bool dataMode)
{
    ws.WorkingText = lines;
    ws.LoadedText = lines;
    ws.LineCount = static_cast<int>(lines.size());
    ws.DataMode = dataMode;
}

QString TextTest::InterfaceLines(std::initializer_list<int> keys) const
{
    QStringList texts;
    for (int key : keys)
        texts.append(Interface(key));
    return texts.join(QLatin1Char('\n'));
}

QString TextTest::MessagesLines(std::initializer_list<int> keys) const
{
    QStringList texts;
    for (int key : keys)
        texts.append(Messages(key));
    return texts.join(QLatin1Char('\n'));
}

QString TextTest::ShownText(Shown place) const
{
    // A place without a record gives an empty string, so a test cannot tell it from one that was
    // shown empty.
    const auto it = host.shown.find(place);
    return it == host.shown.end() ? QString() : it->second;
}

QString TextTest::SettingCaption(const QString& setting) const
{
    const auto it = host.settingCaptions.find(setting);
    return it == host.settingCaptions.end() ? QString() : it->second;
}
