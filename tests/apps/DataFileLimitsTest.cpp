// Pathological data files through chartplug-render: each is refused with exit status 2 and
// a message, within a time bound and a memory bound of a small multiple of the file.
#include "RenderProcess.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>

namespace {

using chartplug::test::Scratch;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceCanBeBounded = false; // the sanitizer reserves terabytes
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSpaceCanBeBounded = false;
#else
constexpr bool AddressSpaceCanBeBounded = true;
#endif
#else
constexpr bool AddressSpaceCanBeBounded = true;
#endif

struct Outcome {
    int exitCode = -1;
    std::string err;
};

// Runs chartplug-render on `file` with its address space bounded to `bytes`: an
// allocation beyond that fails, and the process ends with std::bad_alloc (exit 1).
Outcome renderBounded(Scratch const& scratch, QString const& file, rlim_t bytes) {
    QProcess process;
    process.setWorkingDirectory(scratch.path(""));
    process.setChildProcessModifier([bytes] {
        if (AddressSpaceCanBeBounded) {
            rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_AS, &limit);
        }
    });
    process.start(QStringLiteral(CHARTPLUG_RENDER_PATH), {file, "-o", "out.png"});
    Outcome r;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return r;
    }
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.err = process.readAllStandardError().toStdString();
    return r;
}

struct PathologicalFile {
    char const* name;
    std::string content;
    char const* message;
};

// A header of 5000 names then a million blank lines used to reserve lines x width fields
// (40 GB). A header of 20 million two-letter names and no data held a string per name
// (32 bytes each, 11 times the file). Generated here, not kept in the tree.
TEST(DataFileLimits, PathologicalFilesAreRefusedWithinBoundsOfTheFile) {
    std::string wide;
    for (int c = 0; c < 5000; ++c)
        wide += (c ? ",c" : "c") + std::to_string(c);
    std::string names;
    names.reserve(60000000);
    for (int c = 0; c < 20000000; ++c)
        names += c ? ",ab" : "ab";
    PathologicalFile const files[] = {
        {"wide header, a million blank lines", wide + std::string(1000000, '\n'),
         "d.csv: the file holds no data rows"},
        {"20 million names, no data", names + "\n", "d.csv: the file holds no data rows"},
    };
    // Qt and the plug-in take well under the base; the reader holds the text and a span of
    // 8 bytes per field, of which the file holds at most one per byte.
    rlim_t const base = 256u << 20;
    for (PathologicalFile const& f : files) {
        SCOPED_TRACE(f.name);
        Scratch scratch;
        scratch.write("d.csv", QByteArray::fromStdString(f.content));
        Outcome r = renderBounded(scratch, "d.csv", base + 8 * rlim_t(f.content.size()));
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(f.message), std::string::npos) << r.err;
        EXPECT_FALSE(QFile::exists(scratch.path("out.png")));
    }
}

} // namespace
