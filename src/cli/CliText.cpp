/*
 * Runs the supersize analysis from the command line and handles the exclusion list that a count
 * uses. The analysis reports through a host that holds back the newest log line, so stdout
 * receives finished lines while the rewrites go to stderr. Exit code 2 stands for wrong usage, 1
 * for a missing file or a failed analysis.
 */
#include "CliText.h"

#include "cli/CliStreams.h"
#include "base/Host.h"
#include "model/GenerationSettings.h"
#include "model/Workspace.h"
#include "text/Exclusions.h"
#include "text/Supersize.h"

#include <QFileInfo>

namespace {

// The supersize log on the command line: a line goes to stdout once the next one begins (the
// progress lines are rewritten until then); each rewrite goes to stderr.
class SupersizeHost : public HeadlessHost
{
public:
    explicit SupersizeHost(std::FILE* output) : out(output) {}

    void ShowSupersizeLogLine(int row, const QString& text) override
    {
        if (row == lines.size()) {
            if (!lines.isEmpty())
                Print(out, lines.back() + QLatin1Char('\n'));
            lines.append(text);
        } else if (row >= 0 && row < lines.size()) {
            lines[row] = text;
            Print(stderr, text + QLatin1Char('\n'));
        }
        std::fflush(out);
    }
    void ClearSupersizeLog() override { Flush(); }

    void Flush()
    {
        if (!lines.isEmpty())
            Print(out, lines.back() + QLatin1Char('\n'));
        lines.clear();
        std::fflush(out);
    }

private:
    std::FILE* out;
    QStringList lines;
};

} // namespace

int SupersizeCommand(const QStringList& positional, const QList<std::pair<QString, QString>>& sets,
                     std::FILE* out)
{
    if (positional.size() != 1) {
        Print(stderr, QStringLiteral("nembrisca-cli: supersize needs exactly one FILE\n"));
        return 2;
    }
    const QString path = positional.first();
    if (!QFileInfo(path).isFile()) {
        Print(stderr, QStringLiteral("nembrisca-cli: cannot read \"%1\": no such file\n").arg(path));
        return 1;
    }
    // The workspace is built on this host, so the host is declared first and destroyed last.
    SupersizeHost host(out);
    Workspace ws(host);
    // The first setting that is refused ends the command before the analysis starts.
    for (const auto& [name, value] : sets) {
        const Result<void> result = SetSettingByName(ws.Settings, name, value);
        if (!result.Ok()) {
            Print(stderr, QStringLiteral("nembrisca-cli: ") + result.Text() + QLatin1Char('\n'));
            return 2;
        }
    }
    ws.SuperFile = QFileInfo(path).absoluteFilePath();
    const bool written = RunSupersizeAnalysis(ws);
    // The newest line is still held back, since no later row pushed it out; without this flush
    // stdout would lack it.
    host.Flush();
    return written ? 0 : 1;
}

bool ApplyExcludeOption(Workspace& ws, const QString& path)
{
    if (path.isEmpty())
        return true;
    if (!QFileInfo(path).isFile()) {
        Print(stderr, QStringLiteral("nembrisca-cli: cannot read \"%1\": no such file\n").arg(path));
        return false;
    }
    return ActivateExclusionFile(ws, path);
}

QSet<QString> CountExclusions(const Workspace& ws)
{
    return ws.ExclusionsActive ? ExclusionSet(ws.ExclusionWords) : QSet<QString>();
}
