#pragma once
// Shared pieces of the text tests: a workspace on a recording host, the language texts the
// messages are made of, and readable failure output for Qt strings.

#include "RecordingHost.h"
#include "QtPrinters.h"
#include "model/Workspace.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <concepts>
#include <initializer_list>
#include <ostream>
#include <string>

// A text given as UTF-8 (the test sources are UTF-8).
[[nodiscard]] QString U(const char* utf8);

class TextTest : public ::testing::Test
{
protected:
    RecordingHost host;
    Workspace ws{host};

    // Makes the lines the working and the loaded text, as a loaded file would.
    void UseLines(const QStringList& lines, bool dataMode = false);
    [[nodiscard]] QString Interface(int key) const { return ws.Lang(SectionInterface(), key); }
    [[nodiscard]] QString Messages(int key) const { return ws.Lang(SectionMessages(), key); }
    // The texts of [interface] keys joined by line breaks, as a message box shows them.
    [[nodiscard]] QString InterfaceLines(std::initializer_list<int> keys) const;
    [[nodiscard]] QString MessagesLines(std::initializer_list<int> keys) const;
    [[nodiscard]] QString ShownText(Shown place) const;
    [[nodiscard]] QString SettingCaption(const QString& setting) const;
};

// Names parameterised cases after their table entry's name.
struct CaseName
{
    template <class Param> std::string operator()(const ::testing::TestParamInfo<Param>& param) const
    {
        return std::string(param.param.name);
    }
};

// Prints a case of a table by its name when a parameterised test fails. A test file makes it
// visible to its cases with `using ::PrintTo;` inside its unnamed namespace.
template <class Case>
requires requires(const Case& c)
{
    {
        c.name
        } -> std::convertible_to<const char*>;
}
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}
