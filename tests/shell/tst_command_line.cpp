/*
 * Checks the command-line helpers by feeding them argument lists and comparing what they return:
 * the decoding of percent escapes, the start-up options, the page address and title carried in
 * /url: and /title: arguments, the .pos files to open, the expansion of quillora: links and the
 * list handoverArguments builds. Most tests pair a _data slot, which adds named rows, with a slot
 * of the same name that QFETCHes each row and compares. The link test feeds its output back
 * through pageArguments and posFiles, so it checks the whole chain rather than the expanded text.
 */
#include "shell/command_line.h"

#include <QtTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void urlunescapeDecodesItsTableOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("every row") << "%20%22%3C%3E%23%25%5E%7E%3D%2B%2C%2F%3F%40%3A%26%0d%28%29"
                                   << " \"<>#%^~=+,/?@:&\r()";
        QTest::newRow("address") << "a%20b%3Ac"
                                 << "a b:c";
        // The first row lists the table in order, with %25 between %20 and %3D, and the expected
        // results show each entry replaced in turn over the whole text: in %253D the %25 entry
        // first yields %3D, which the later %3D entry then turns into =, while in %2520 the %20
        // entry has already run, so %20 is left.
        QTest::newRow("escaped percent before a later row") << "%253D"
                                                            << "=";
        // %41 is not in the table, so once %25 becomes % the text stays %41.
        QTest::newRow("escaped percent before a code not in the table") << "%2541"
                                                                        << "%41";
        QTest::newRow("escaped percent before an earlier row") << "%2520"
                                                               << "%20";
        // Matching is case-sensitive against the table's own spelling: %3a, %2f and %3d stay, and
        // %0D stays because the table holds %0d.
        QTest::newRow("lower-case hex") << "%3a%2f%3d%0D"
                                        << "%3a%2f%3d%0D";
        // %u forms are not in the table and pass through untouched.
        QTest::newRow("unicode forms") << "caf%u00E9 %u0041"
                                       << "caf%u00E9 %u0041";
        // Only %20 decodes here, since %27 and %3B are outside the table.
        QTest::newRow("apostrophe and semicolon") << "Tom%27s%3B%20day"
                                                  << "Tom%27s%3B day";
        QTest::newRow("plain text") << "no escapes"
                                    << "no escapes";
        // A percent with nothing after it is left as it is.
        QTest::newRow("lone percent") << "100%"
                                      << "100%";
    }
    void urlunescapeDecodesItsTableOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(urlunescape(text), decoded);
    }

    void splashIsSuppressedOnlyByAnExactFirstArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("splash");
        // Only an exact, upper-case /NOSPLASH in first place turns the splash off; an empty list,
        // or the option later in the list, keeps it.
        QTest::newRow("no arguments") << QStringList() << true;
        QTest::newRow("first") << QStringList{"/NOSPLASH"} << false;
        QTest::newRow("first of two") << QStringList{"/NOSPLASH", "a.pos"} << false;
        QTest::newRow("second") << QStringList{"a.pos", "/NOSPLASH"} << true;
        QTest::newRow("lower case") << QStringList{"/nosplash"} << true;
        QTest::newRow("with more text") << QStringList{"/NOSPLASHX"} << true;
    }
    void splashIsSuppressedOnlyByAnExactFirstArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, splash);
        QCOMPARE(showsSplash(arguments), splash);
    }

    void pageArgumentsGiveAddressAndTitle_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("title");
        QTest::newRow("none") << QStringList{"/NOSPLASH", "x.pos"} << ""
                              << "";
        // The text after /url: goes through urlunescape, as a%20b%3Ac becoming a b:c shows.
        QTest::newRow("address") << QStringList{"/url:a%20b%3Ac"} << "a b:c"
                                 << "";
        // The marker is removed wherever it stands, and everything else in the argument becomes
        // the address, so x/url:abc gives xabc; with two markers both are removed.
        QTest::newRow("text before the marker") << QStringList{"x/url:abc"} << "xabc"
                                                << "";
        QTest::newRow("marker twice") << QStringList{"/url:a/url:b"} << "ab"
                                      << "";
        // Each /url: argument replaces the address found so far.
        QTest::newRow("last address wins")
            << QStringList{"/url:http%3A%2F%2Ffirst", "/url:http%3A%2F%2Fsecond"} << "http://second"
            << "";
        // Title text goes through the same limited table: %20 decodes, but %27 and %3B stay.
        QTest::newRow("address and title")
            << QStringList{"/url:http%3A%2F%2Fexample.org", "/title:It%27s%20mine%3B%20ok"}
            << "http://example.org"
            << "It%27s mine%3B ok";
        // One argument can give both: removing /url: from /url:a/title:b leaves a/title:b, which
        // is the address, and removing /title: from that leaves ab, the title.
        QTest::newRow("title tested after the address removal")
            << QStringList{"/url:a/title:b"} << "a/title:b"
            << "ab";
        // Markers match case-sensitively, and in the next row /sel: gives nothing.
        QTest::newRow("markers are case-sensitive") << QStringList{"/URL:a", "/Title:b"} << ""
                                                    << "";
        QTest::newRow("selection ignored") << QStringList{"/sel:some%20text"} << ""
                                           << "";
    }
    void pageArgumentsGiveAddressAndTitle()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, address);
        QFETCH(QString, title);
        const PageArguments page = pageArguments(arguments);
        QCOMPARE(page.address, address);
        QCOMPARE(page.title, title);
    }

    void posFilesAreRecognisedInAnyCase()
    {
        // Files are the arguments ending in .pos in any case, kept in their order: four.post, a
        // bare pos and dir.pos/five don't end that way, and the options are skipped.
        const QStringList arguments{"/NOSPLASH", "one.POS",      "/url:x",
                                    "two.pos",   "three.Pos",    "four.post",
                                    "pos",       "dir.pos/five", "/tmp/six.txt.pOs"};
        QCOMPARE(posFiles(arguments),
                 (QStringList{"one.POS", "two.pos", "three.Pos", "/tmp/six.txt.pOs"}));
    }

    void pageArgumentsAreNeverFiles()
    {
        // Any argument holding /url: or /title: anywhere, as x/url:y.pos shows, is a page argument
        // and never a file, even when it ends in .pos.
        const QStringList arguments{"/url:http%3A%2F%2Fexample.org%2Fnotes.pos",
                                    "/title:Minutes.POS", "x/url:y.pos", "kept.pos"};
        QCOMPARE(posFiles(arguments), QStringList{"kept.pos"});
    }

    void versionIsAskedByItsExactOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("asked");
        QTest::newRow("none") << QStringList() << false;
        QTest::newRow("alone") << QStringList{"--version"} << true;
        // The option counts in any place but only as the whole argument: -version and
        // /title:--version don't count.
        QTest::newRow("after others") << QStringList{"/NOSPLASH", "/url:x", "--version"} << true;
        QTest::newRow("single dash") << QStringList{"-version"} << false;
        QTest::newRow("inside another") << QStringList{"/title:--version"} << false;
    }
    void versionIsAskedByItsExactOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, asked);
        QCOMPARE(asksForVersion(arguments), asked);
    }

    // A link is checked through the arguments it becomes, as the start-up
    // reads them: what counts is the address, title and files they give.
    void schemeLinksGiveOnlyAnAddressAndATitle_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("title");
        // The link's url and title items become the address and title, each fully percent-decoded:
        // %3F, %3D and %26 inside the address come out as ?, = and &.
        QTest::newRow("address and title")
            << "quillora:blogthis?url=http%3A%2F%2Fexample.org%2Fa%3Fb%3D1%26c&title=A%20day"
            << "http://example.org/a?b=1&c"
            << "A day";
        // The scheme is matched in any case.
        QTest::newRow("scheme in capitals") << "QUILLORA:blogthis?url=https%3A%2F%2Fx.org"
                                            << "https://x.org"
                                            << "";
        // The address is decoded exactly once: %2520 becomes %20 and %2527 becomes %27, with no
        // second pass.
        QTest::newRow("escapes kept in the address")
            << "quillora:blogthis?url=http%3A%2F%2Fx.org%2Fa%2520b%2527"
            << "http://x.org/a%20b%27"
            << "";
        // Unlike a /title: argument, a link title is decoded beyond the table, as UTF-8: %C3%A9
        // gives é, %27 and %3B decode, %2541 gives %41 and a closing %25 gives %.
        QTest::newRow("title beyond the escape table")
            << "quillora:blogthis?title=Caf%C3%A9%20%27%3B%2541%20100%25"
            << ""
            << "Café ';%41 100%";
        // An address with the file scheme is dropped, while the title is still kept.
        QTest::newRow("file address dropped")
            << "quillora:blogthis?url=file%3A%2F%2F%2Fetc%2Fpasswd&title=t"
            << ""
            << "t";
        // An address with no scheme is dropped as well.
        QTest::newRow("address without scheme dropped") << "quillora:blogthis?url=%2Fetc%2Fhosts"
                                                        << ""
                                                        << "";
        // Marker text decoded inside a title or an address stays part of that value and yields no
        // second address or title.
        QTest::newRow("title posing as an address")
            << "quillora:blogthis?title=x%2Furl%3Afile%3A%2F%2F%2Fetc%2Fpasswd"
            << ""
            << "x/url:file:///etc/passwd";
        QTest::newRow("address posing as a title")
            << "quillora:blogthis?url=http%3A%2F%2Fx.org%2F%2Ftitle%3Aowned"
            << "http://x.org//title:owned"
            << "";
        // Only the url and title items are used: file and pos items give no files, and an address
        // ending in .pos is not a file.
        QTest::newRow("other items ignored")
            << "quillora:blogthis?file=%2Ftmp%2Fa.pos&pos=b.pos&url=http%3A%2F%2Fx.org%2Fc.pos"
            << "http://x.org/c.pos"
            << "";
    }
    void schemeLinksGiveOnlyAnAddressAndATitle()
    {
        QFETCH(QString, link);
        QFETCH(QString, address);
        QFETCH(QString, title);
        const QStringList arguments = expandSchemeLinks({"/NOSPLASH", link});
        // The expansion leaves the arguments before the link in place.
        QCOMPARE(arguments.first(), QString("/NOSPLASH"));
        const PageArguments page = pageArguments(arguments);
        QCOMPARE(page.address, address);
        QCOMPARE(page.title, title);
        // A link never produces a .pos file argument.
        QCOMPARE(posFiles(arguments), QStringList());
    }

    void argumentsThatAreNoLinksStay()
    {
        // Only arguments that start with the scheme and its colon are expanded: a page argument, a
        // file, the bare word and a path with a drive letter all come back unchanged.
        const QStringList arguments{"/url:http%3A%2F%2Fx", "notes.pos", "quillora", "C:\\a.pos"};
        QCOMPARE(expandSchemeLinks(arguments), arguments);
    }

    void handoverTakesPagesAndFullFileNames()
    {
        const QStringList arguments{"/NOSPLASH",    "/url:http%3A%2F%2Fx", "draft.POS", "--other",
                                    "/title:T%20t", "/abs/old.pos",        "notes.txt"};
        // Page arguments and .pos files pass on in their order. A relative file is joined to the
        // given folder, so draft.POS becomes /home/writer/draft.POS, while /abs/old.pos stays as
        // it is. /NOSPLASH, --other and notes.txt are dropped.
        QCOMPARE(handoverArguments(arguments, "/home/writer"),
                 (QStringList{"/url:http%3A%2F%2Fx", "/home/writer/draft.POS", "/title:T%20t",
                              "/abs/old.pos"}));
    }
};

// Runs the tests without a GUI application, since none of these helpers show anything.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
