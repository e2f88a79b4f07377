// SPDX-License-Identifier: MIT
#include "Addresses.h"
#include "BrewManager.h"
#include "BrowserDouble.h"
#include "Find.h"
#include "Focus.h"
#include "Input.h"
#include "Samples.h"
#include "ScriptedBrew.h"
#include "UiTest.h"
#include "pages/PackageDetailView.h"
#include "widgets/DisplayText.h"
#include "widgets/Links.h"
#include "widgets/Spinner.h"

#include <QAccessible>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

/// Which addresses from outside can be opened: the desktop takes far more than a browser does, and
/// some of its programs take what looks like an option for one.
class LinksTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void opensWebAddressesOnly_data();
    void opensWebAddressesOnly();
    void showsOtherAddressesAsText_data();
    void showsOtherAddressesAsText();
    void leadsToHomebrewFromWhatIsNoAddress_data();
    void leadsToHomebrewFromWhatIsNoAddress();
    void opensLumorasOwnAddresses_data();
    void opensLumorasOwnAddresses();
    void takesNoShortcutFromAnAddress();

private:
    /// Shows the detail of a package with this home page.
    void show(const QString& homepage) {
        BrewPackage package = Samples::formula(u"wget"_s);
        package.homepage = homepage;
        m_manager.formulae.set({package});
        QCoreApplication::processEvents();
        // The report that comes moves what is to be clicked.
        QVERIFY(QTest::qWaitFor([this] { return findVisible<Spinner>(m_window) == nullptr; }));
        // Rendering and layout each in a turn of their own at most.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }

    const ScriptedBrew m_brew;
    BrewManager m_manager{m_brew.discovery()};
    QWidget m_window;
};

void LinksTest::initTestCase() {
    show({});
    auto* const layout = new QVBoxLayout(&m_window);
    layout->addWidget(new PackageDetailView(u"formula-wget"_s, m_manager));
    m_window.resize(560, 470);
    m_window.show();
    QVERIFY(QTest::qWaitForWindowActive(&m_window));
}

void LinksTest::cleanupTestCase() {
    // The run that is under way still needs the folder of its script.
    QTRY_VERIFY(findVisible<Spinner>(m_window) == nullptr);
}

void LinksTest::opensWebAddressesOnly_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    const auto add = [](const char* name, const QString& address, const QString& opened = {}) {
        QTest::newRow(name) << address << (opened.isNull() ? address : opened);
    };
    add("https", u"https://example.org"_s);
    add("http", u"http://example.org/a/b.html"_s);
    add("query and fragment", u"https://example.org/?a=1&b=%20#c"_s);
    add("port", u"https://example.org:8443/"_s);
    add("user", u"https://user@example.org/"_s);
    add("user and password", u"https://user:word@example.org/"_s);
    add("four numbers", u"http://127.0.0.1/"_s);
    add("IPv6", u"http://[::1]:8080/"_s);
    add("name of one word", u"http://localhost"_s);
    add("upper case", u"HTTPS://EXAMPLE.ORG/Path"_s, u"https://example.org/Path"_s);
    add("international name", u"https://bücher.example/"_s, u"https://xn--bcher-kva.example/"_s);
    add("international name, encoded", u"https://xn--bcher-kva.example/"_s);
    add("path in other letters", u"https://example.org/é"_s, u"https://example.org/%C3%A9"_s);
    add("right to left", u"https://example.org/\u202Eexe.txt"_s,
        u"https://example.org/%E2%80%AEexe.txt"_s);
    add("path that climbs", u"https://example.org/../../etc/passwd"_s);
    add("path that looks like an option", u"https://example.org/--renderer-cmd-prefix=/tmp/x"_s);
    add("address in a query", u"https://example.org/?to=file:///etc/passwd"_s);
    add("quotes and a dollar", u"https://example.org/'$HOME'"_s);
}

void LinksTest::opensWebAddressesOnly() {
    QFETCH(const QString, address);
    QFETCH(const QString, opened);
    const BrowserDouble browser;
    show(address);
    auto& link = require<LinkButton>(m_window, u"homepageLink"_s);
    QCOMPARE(link.text(), DisplayText::line(address));
    Input::click(link);
    QCOMPARE(browser.opened(), QStringList{opened});
}

void LinksTest::showsOtherAddressesAsText_data() {
    QTest::addColumn<QString>("address");
    const auto add = [](const char* name, const QString& address) {
        QTest::newRow(name) << address;
    };
    add("option", u"--renderer-cmd-prefix=/tmp/x"_s);
    add("short option", u"-h"_s);
    add("file", u"file:///etc/passwd"_s);
    add("file of another machine", u"file://example.org/share"_s);
    add("folder of another machine", u"smb://example.org/share"_s);
    add("game", u"steam://run/1"_s);
    add("telephone", u"tel:+1234567"_s);
    add("terminal", u"ssh://example.org"_s);
    add("ftp", u"ftp://example.org/pub"_s);
    add("script", u"javascript:alert(1)"_s);
    add("script with a host", u"javascript://example.org/%0Aalert(1)"_s);
    add("data", u"data:text/html,%3Cscript%3E"_s);
    add("blob", u"blob:https://example.org/1"_s);
    add("source", u"view-source:https://example.org/"_s);
    add("desktop entry", u"appstream://lumora"_s);
    add("mail to somebody", u"mailto:somebody@example.org"_s);
    add("mail with a file", Addresses::contact + u"?attach=/etc/passwd"_s);
    add("mail in upper case", Addresses::contact.toUpper());
    add("web sockets", u"wss://example.org/"_s);
    add("almost https", u"httpss://example.org/"_s);
    add("https and more", u"https+x://example.org/"_s);
    add("scheme without a host", u"https:"_s);
    add("slashes without a host", u"https://"_s);
    add("path without a host", u"https:///etc/passwd"_s);
    add("relative to a scheme", u"https:example.org"_s);
    add("one slash", u"http:/example.org"_s);
    add("user without a host", u"https://user@/"_s);
    add("query without a host", u"http://?a=b"_s);
    add("without a scheme", u"//example.org/"_s);
    add("host alone", u"example.org"_s);
    add("www", u"www.example.org/path"_s);
    add("relative path", u"../path"_s);
    add("absolute path", u"/usr/bin/env"_s);
    add("path of a home", u"~/x"_s);
    add("fragment", u"#top"_s);
    add("word", u"homepage"_s);
    add("word in other letters", u"홈페이지"_s);
    add("markup", u"&lt;a&gt;"_s);
    add("right to left", u"\u202Egro.elpmaxe"_s);
}

void LinksTest::showsOtherAddressesAsText() {
    QFETCH(const QString, address);
    const BrowserDouble browser;
    show(address);
    QVERIFY(findVisible<LinkButton>(m_window) == nullptr);
    const QList<QLabel*> labels = m_window.findChildren<QLabel*>();
    const auto found = std::ranges::find(labels, DisplayText::line(address),
                                         [](auto* label) { return label->text(); });
    QVERIFY(found != labels.end());
    QLabel& text = **found;
    QCOMPARE(text.textFormat(), Qt::PlainText);
    QVERIFY(!text.textInteractionFlags().testAnyFlags(Qt::LinksAccessibleByMouse |
                                                      Qt::LinksAccessibleByKeyboard));
    QCOMPARE(QAccessible::queryAccessibleInterface(&text)->role(), QAccessible::StaticText);
    QVERIFY(!Focus::stopsIn(m_window).contains(&text));
    Input::click(text);
    text.setFocus();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return})
        Input::key(key);
    QVERIFY(!canOpenAddress(address));
    openAddress(address);
    QCOMPARE(browser.opened(), QStringList());
}

void LinksTest::leadsToHomebrewFromWhatIsNoAddress_data() {
    QTest::addColumn<QString>("text");
    const auto add = [](const char* name, const QString& text) { QTest::newRow(name) << text; };
    add("blank", u"https://exa mple.org"_s);
    add("blank before", u" https://example.org"_s);
    add("blank behind", u"https://example.org "_s);
    add("only a blank", u" "_s);
    add("option with an address", u"--app=https://example.org/"_s);
    add("option for a host", u"https://--help/"_s);
    add("option and an address", u"--new-window https://example.org"_s);
    add("two addresses", u"https://example.org file:///etc/passwd"_s);
    add("line break", u"https://example.org/\nfile:///etc/passwd"_s);
    add("tab in the scheme", u"java\tscript:alert(1)"_s);
    add("terminal colour", u"https://example.org/\x1b[31m"_s);
    add("zero", u"https://example.org/"_s + QChar(0) + u"x"_s);
    add("broken escape", u"https://example.org/%zz"_s);
    add("broken host", u"https://[::1"_s);
    add("backslash for a slash", u"https:\\\\example.org"_s);
    add("backslash in the host", u"https://example.org\\@example.com/"_s);
    add("port that is none", u"https://example.org:99999/"_s);
    add("port of letters", u"https://example.org:port/"_s);
    add("angle brackets", u"<https://example.org>"_s);
    add("quoted", u"\"https://example.org\""_s);
    add("colon first", u"://example.org"_s);
}

void LinksTest::leadsToHomebrewFromWhatIsNoAddress() {
    QFETCH(const QString, text);
    const BrowserDouble browser;
    openAddress(text);
    QCOMPARE(browser.opened(), QStringList());
    show(text);
    auto& link = require<LinkButton>(m_window, u"homepageLink"_s);
    QCOMPARE(link.text(), DisplayText::line(text));
    Input::click(link);
    QCOMPARE(browser.opened(), QStringList{Addresses::homebrew});
}

void LinksTest::opensLumorasOwnAddresses_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("home page") << Addresses::homePage;
    QTest::newRow("contact") << Addresses::contact;
    QTest::newRow("source") << Addresses::repository;
    QTest::newRow("Homebrew") << Addresses::homebrew;
}

void LinksTest::opensLumorasOwnAddresses() {
    QFETCH(const QString, address);
    const BrowserDouble browser;
    openAddress(address);
    QCOMPARE(browser.opened(), QStringList{address});
}

void LinksTest::takesNoShortcutFromAnAddress() {
    const BrowserDouble browser;
    show(u"https://example.org/?a=1&b=2"_s);
    QCOMPARE(require<LinkButton>(m_window).shortcut(), QKeySequence());
    Input::key(Qt::Key_B, Qt::AltModifier);
    QCOMPARE(browser.opened(), QStringList());
}

LUMORA_UI_TEST_MAIN(LinksTest)
#include "tst_links.moc"
