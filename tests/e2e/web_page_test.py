#!/usr/bin/python3
"""The web page, the SVG and the PDF of a glossel, read by the programs people read them with.

    web_page_test.py CLI TEST_DATA_FOLDER [--screenshot FILE.png]

The page of the mixed-script glossel opens in headless Chromium from the file system, offline, with
no request leaving the file and nothing on the console; pointing at a word shows a box with the word
and its count, a click the lines of the text that hold it (at most 20, markup in them shown as
text), and with a link pattern the click follows the word's link. With scripts off the picture, the
list of words and the lines (through the page's own sections) are all still there. The SVG passes
xmllint, the PDF is tagged, has a language and gives its words in the order of rank. Chromium
speaks the DevTools protocol over a pipe (--remote-debugging-pipe), so the standard library does.
Exits 77 (skipped) where Chromium, xmllint or poppler-utils are missing, except under CI (CI set),
where a missing tool fails the test.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

SKIP = 77


class Chromium:
    """A headless Chromium and one page of it, driven through the DevTools protocol."""

    def __init__(self, binary, profile):
        ours_read, theirs_write = os.pipe()
        theirs_read, ours_write = os.pipe()

        def pipes():
            # Chromium reads commands on descriptor 3 and answers on 4; lift both clear first, so
            # that neither overwrites the other on the way.
            a, b = os.dup(theirs_read), os.dup(theirs_write)
            os.dup2(a, 3)
            os.dup2(b, 4)

        self.process = subprocess.Popen(
            [binary, "--headless", "--no-sandbox", "--disable-gpu", "--remote-debugging-pipe",
             "--no-first-run", "--no-default-browser-check", "--disable-extensions",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--hide-scrollbars", "--user-data-dir=" + profile, "about:blank"],
            pass_fds=(3, 4), preexec_fn=pipes,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(theirs_read)
        os.close(theirs_write)
        self.out = os.fdopen(ours_write, "wb", buffering=0)
        self.inp = os.fdopen(ours_read, "rb", buffering=0)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def _receive(self):
        while b"\0" not in self.buffer:
            chunk = self.inp.read(1 << 16)
            if not chunk:
                raise RuntimeError("Chromium closed the pipe")
            self.buffer += chunk
        message, _, self.buffer = self.buffer.partition(b"\0")
        return json.loads(message)

    def call(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        self.out.write(json.dumps(message).encode() + b"\0")
        while True:
            answer = self._receive()
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def wait_for(self, method, seconds=30, match=lambda params: True):
        deadline = time.time() + seconds
        while time.time() < deadline:
            for event in self.events:
                if event["method"] == method and match(event.get("params", {})):
                    self.events.remove(event)
                    return event["params"]
            self.events.append(self._receive())
        raise RuntimeError("no %s within %d s" % (method, seconds))

    def open_page(self, scripts=True):
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(domain + ".enable")
        self.call("Network.emulateNetworkConditions",
                  {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": 1000, "height": 760, "deviceScaleFactor": 1, "mobile": False})
        self.call("Emulation.setScriptExecutionDisabled", {"value": not scripts})
        return target

    def navigate(self, url):
        self.events.clear()
        self.call("Page.navigate", {"url": url})
        self.wait_for("Page.loadEventFired")
        # The fonts the page carries are in use before anything is measured.
        self.evaluate("document.fonts.ready.then(() => true)", wait=True)

    def evaluate(self, expression, wait=False):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": wait})
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def mouse(self, kind, x, y):
        params = {"type": kind, "x": x, "y": y}
        if kind != "mouseMoved":
            params.update({"button": "left", "clickCount": 1})
        self.call("Input.dispatchMouseEvent", params)

    def click(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y)

    def screenshot(self, path):
        import base64
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))


WORD_CENTRE = """(() => {
  const g = document.querySelector('.word[data-rank="%d"]');
  const r = g.querySelector('rect').getBoundingClientRect();
  return {word: g.dataset.word, count: g.dataset.count, x: r.left + r.width / 2, y: r.top + r.height / 2};
})()"""


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, condition, what):
        print(("ok   " if condition else "FAIL ") + what)
        if not condition:
            self.failures.append(what)


def run(command, env, **kw):
    return subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=600, **kw)


def page_problems(browser):
    """The console's errors, the page's exceptions, and every request that failed or left the file."""
    problems = []
    for event in browser.events:
        params = event.get("params", {})
        if event["method"] == "Runtime.exceptionThrown":
            problems.append("exception: %s" % params["exceptionDetails"].get("text"))
        elif event["method"] == "Runtime.consoleAPICalled" and params.get("type") in ("error", "warning"):
            problems.append("console: %s" % [a.get("value") for a in params.get("args", [])])
        elif event["method"] == "Log.entryAdded" and params["entry"]["level"] in ("error", "warning"):
            problems.append("log: %s" % params["entry"].get("text"))
        elif event["method"] == "Network.loadingFailed":
            problems.append("failed request: %s" % params.get("errorText"))
        elif event["method"] == "Network.requestWillBeSent":
            url = params["request"]["url"]
            if not (url.startswith("file://") or url.startswith("data:")):
                problems.append("request: %s" % url)
    return problems


def main():
    cli, data = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    screenshot = sys.argv[sys.argv.index("--screenshot") + 1] if "--screenshot" in sys.argv else None
    tools = {name: shutil.which(name) for name in ("chromium", "xmllint", "pdfinfo", "pdftotext")}
    missing = [name for name, path in tools.items() if not path]
    if missing:
        print("missing: %s (scripts/install-deps installs chromium, libxml2-utils and poppler-utils)"
              % ", ".join(missing))
        return 1 if os.environ.get("CI") else SKIP
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="web-page-test-") as temp:
        env = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen",
                   NEMBRISCA_DATA=os.path.join(temp, "data"), TMPDIR=temp)
        mixed = os.path.join(data, "text", "mixed-scripts.txt")
        context = os.path.join(data, "web", "context.txt")

        def make(text, out, *extra):
            made = run([cli, "make", "--text", text, "--seed", "3", "--set", "WordCutBar=1", *extra,
                        "--out", out], env)
            checks.expect(made.returncode == 0, "make %s: %s" % (os.path.basename(out),
                                                                  made.stderr.decode().strip()))

        files = {name: os.path.join(temp, name) for name in
                 ("mixed.html", "mixed.svg", "mixed.pdf", "context.html", "linked.html")}
        make(mixed, files["mixed.html"])
        make(mixed, files["mixed.svg"])
        make(mixed, files["mixed.pdf"])
        make(context, files["context.html"])
        make(context, files["linked.html"], "--set", "WebLinkPattern=https://example.org/search?q={word}")

        # Every SVG is well-formed XML: with its words as text, as outlines, bent, and the one the
        # page carries, once cut out of it.
        make(mixed, os.path.join(temp, "outlines.svg"), "--set", "SvgOutlines=1")
        make(mixed, os.path.join(temp, "bent.svg"), "--set", "BendBox=1")
        make(mixed, os.path.join(temp, "bent.html"), "--set", "BendBox=1")
        with open(files["mixed.html"], encoding="utf-8") as f:
            page = f.read()
        with open(os.path.join(temp, "inline.svg"), "w", encoding="utf-8") as f:
            f.write(page[page.index("<svg"):page.index("</svg>") + 6])
        for name in ("mixed.svg", "outlines.svg", "bent.svg", "inline.svg"):
            lint = run([tools["xmllint"], "--noout", os.path.join(temp, name)], env)
            checks.expect(lint.returncode == 0, "xmllint passes %s %s" % (name, lint.stderr.decode()))

        # The PDF: tagged, with a language, its words in the order of rank in its structure and in
        # its text; and the page's list gives the same order.
        info = run([tools["pdfinfo"], files["mixed.pdf"]], env).stdout.decode()
        checks.expect(re.search(r"^Tagged:\s+yes$", info, re.M) is not None, "pdfinfo: Tagged: yes")
        structure = run([tools["pdfinfo"], "-struct-text", files["mixed.pdf"]], env).stdout.decode()
        with open(files["mixed.pdf"], "rb") as f:
            catalogue = f.read()
        checks.expect(re.search(rb"/Type /Catalog[^>]*/MarkInfo <</Marked true>>\s*/Lang \(en\)", catalogue)
                      is not None, "the PDF's catalogue names its language")
        checks.expect(structure.startswith('Document "glossel of 27 words"'), "the PDF's document element")
        structured = re.findall(r'^\s+"(.*)"$', structure, re.M)
        # pdftotext gives a right-to-left word in display order inside an embedding: read it as typed.
        extracted = run([tools["pdftotext"], "-raw", files["mixed.pdf"], "-"], env).stdout.decode()
        extracted = re.sub("\u202b([^\u202c]*)\u202c", lambda m: m.group(1)[::-1], extracted)

        browser = Chromium(tools["chromium"], os.path.join(temp, "profile"))
        try:
            browser.open_page(scripts=True)
            browser.navigate("file://" + files["mixed.html"])
            ranked = browser.evaluate(
                "Array.from(document.querySelectorAll('.words > .word')).map(g => g.dataset.word)")
            checks.expect(len(ranked) == 27, "the page lists the 27 words: %d" % len(ranked))
            # pdfinfo reads the structure's text from the glyphs (not the words' actual text): an
            # Arabic word comes in presentation forms, a conjunct loses letters, an emoji (a
            # picture) is empty. Each item still holds its word's letters, in the order of rank.
            def holds(glyphs, word):
                letters = iter(word)
                return all(c in letters for c in unicodedata.normalize("NFKC", glyphs))
            checks.expect(len(structured) == len(ranked) and
                          all(holds(g, w) for g, w in zip(structured, ranked)) and
                          sum(unicodedata.normalize("NFKC", g) == w for g, w in zip(structured, ranked)) >= 20,
                          "the PDF's structure gives the words by rank: %s" % structured)
            checks.expect(extracted.split() == ranked,
                          "the PDF's text comes out by rank: %s" % extracted.split())
            problems = page_problems(browser)
            checks.expect(not problems, "the page opens offline, no request, no error: %s" % problems)
            roles = browser.evaluate("""(() => {
              const list = document.querySelector('svg .words[role=list]');
              return {list: !!list, items: list.querySelectorAll(':scope > [role=listitem]').length,
                      label: document.querySelector('.word[data-rank="1"] a').getAttribute('aria-label'),
                      lang: document.documentElement.lang, title: document.title,
                      desc: document.querySelector('svg > desc').textContent}; })()""")
            checks.expect(roles["list"] and roles["items"] == 27, "a list of 27 list items: %s" % roles)
            checks.expect(roles["label"] == "北京, 3", "the first item reads its word and count: %s"
                          % roles["label"])
            checks.expect(roles["lang"] == "en" and roles["title"] == "glossel of 27 words",
                          "the page has its language and title: %s" % roles)
            checks.expect(roles["desc"].startswith("glossel of 27 words; most frequent: 北京, 3"),
                          "the picture's description: %s" % roles["desc"])

            # What a screen reader is given: the list and in it a link per word, read as the word
            # and its count, by rank; the drawing's own texts are hidden from it.
            browser.call("Accessibility.enable")
            tree = [n for n in browser.call("Accessibility.getFullAXTree")["nodes"] if not n.get("ignored")]
            role = lambda n: n.get("role", {}).get("value")
            links = [n.get("name", {}).get("value") for n in tree if role(n) == "link"]
            checks.expect(sum(role(n) == "list" for n in tree) == 1 and
                          sum(role(n) == "listitem" for n in tree) == 27 and
                          links[:2] == ["北京, 3", "ありがとう, 2"] and len(links) == 27 and
                          [l.rsplit(",", 1)[0] for l in links] == ranked,
                          "a screen reader gets the list of links by rank: %s" % links[:3])
            checks.expect(not any(role(n) == "StaticText" for n in tree),
                          "and no text of the drawing besides: %s" % [n.get("name") for n in tree
                                                                     if role(n) == "StaticText"][:3])

            first = browser.evaluate(WORD_CENTRE % 1)
            browser.mouse("mouseMoved", first["x"], first["y"])
            tip = browser.evaluate("[document.getElementById('tip').hidden, "
                                   "document.getElementById('tip').textContent]")
            checks.expect(tip == [False, "北京 3"], "hovering shows the word and its count: %s" % tip)
            browser.click(first["x"], first["y"])
            box = browser.evaluate("""(() => { const b = document.getElementById('box');
              return {hidden: b.hidden, heading: b.querySelector('h2').textContent,
                      lines: Array.from(b.querySelectorAll('li')).map(li => [li.value, li.textContent]),
                      marks: Array.from(b.querySelectorAll('mark')).map(m => m.textContent)}; })()""")
            checks.expect(not box["hidden"] and box["heading"] == "北京 3", "a click opens the box: %s" % box)
            checks.expect(box["lines"] == [[1, "北京 北京 北京 天气 天气 朋友 学习"]],
                          "the box shows the line that holds it: %s" % box["lines"])
            checks.expect(box["marks"] == ["北京"] * 3, "every occurrence is marked: %s" % box["marks"])
            browser.call("Input.dispatchKeyEvent", {"type": "keyDown", "key": "Escape", "code": "Escape",
                                                    "windowsVirtualKeyCode": 27})
            checks.expect(browser.evaluate("document.getElementById('box').hidden"), "Escape closes it")

            # With bending each word is pointed at in its characters' boxes.
            browser.navigate("file://" + os.path.join(temp, "bent.html"))
            bent = browser.evaluate(WORD_CENTRE % 1)
            browser.mouse("mouseMoved", bent["x"], bent["y"])
            checks.expect(browser.evaluate("document.getElementById('tip').textContent") == "北京 3" and
                          not page_problems(browser), "the bent glossel's page works too")

            # A word in more lines than the box holds, and markup in the lines.
            browser.navigate("file://" + files["context.html"])
            harbour = browser.evaluate(
                "Array.from(document.querySelectorAll('.word')).findIndex(g => g.dataset.word.toLowerCase() "
                "=== 'harbour') + 1")
            centre = browser.evaluate(WORD_CENTRE % harbour)
            browser.mouse("mouseMoved", centre["x"], centre["y"])
            if screenshot:
                browser.screenshot(screenshot)
            browser.click(centre["x"], centre["y"])
            box = browser.evaluate("""(() => { const b = document.getElementById('box');
              return {summary: b.querySelector('p').textContent, lines: b.querySelectorAll('li').length,
                      scripts: b.querySelectorAll('script, b').length,
                      markup: Array.from(b.querySelectorAll('li')).map(li => li.textContent)
                                   .filter(t => t.includes('<script>')).length}; })()""")
            checks.expect(box["lines"] == 20 and box["summary"] ==
                          "Lines of the text with this word: 26, the first 20 of them",
                          "at most 20 lines, and how many hold it: %s" % box)
            checks.expect(box["scripts"] == 0 and box["markup"] == 1, "markup in a line stays text: %s" % box)
            if screenshot:
                browser.screenshot(os.path.splitext(screenshot)[0] + "-lines.png")
            checks.expect(not page_problems(browser), "no error: %s" % page_problems(browser))

            # With a link pattern the click leads to the word's address.
            browser.navigate("file://" + files["linked.html"])
            centre = browser.evaluate(WORD_CENTRE % 1)
            browser.events.clear()
            browser.click(centre["x"], centre["y"])
            asked = browser.wait_for("Network.requestWillBeSent",
                                     match=lambda p: p["request"]["url"].startswith("https://"))
            checks.expect(asked["request"]["url"] ==
                          "https://example.org/search?q=" + centre["word"].replace(" ", "%20"),
                          "the click follows the link: %s" % asked["request"]["url"])

            # Without scripts: the picture, the list with its tooltips, and the lines on a click.
            browser.open_page(scripts=False)
            browser.navigate("file://" + files["mixed.html"])
            still = browser.evaluate("""(() => ({
              picture: document.querySelector('svg.picture text, svg.picture path') !== null,
              width: document.querySelector('svg.picture').getBoundingClientRect().width,
              items: document.querySelectorAll('[role=listitem]').length,
              titles: document.querySelectorAll('.word a > title').length}))()""")
            checks.expect(still["picture"] and still["width"] > 800 and still["items"] == 27 and
                          still["titles"] == 27, "without scripts the picture and the list show: %s" % still)
            first = browser.evaluate(WORD_CENTRE % 1)
            browser.click(first["x"], first["y"])
            time.sleep(0.3)
            shown = browser.evaluate("""(() => { const s = document.getElementById('w1');
              return [location.hash, getComputedStyle(s).display, s.querySelectorAll('li').length]; })()""")
            checks.expect(shown == ["#w1", "block", 1], "without scripts a click shows the lines: %s" % shown)
        finally:
            browser.close()
    if checks.failures:
        print("%d checks failed" % len(checks.failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
