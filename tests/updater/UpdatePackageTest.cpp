/*
 * Tests the update package format and its install path through PackageFixture. A sound package
 * installs its files with execute bits taken from the manifest, while a replaced file keeps its
 * other permission bits. Each damaged, wrongly signed or link-bearing package is refused with a
 * reason and leaves both the installation and the outside folder unchanged. Line builds manifest
 * entries by hand, so tests can write manifests the maker would not produce. Snapshot records a
 * folder tree, so a refusal can be shown to have written nothing. Further tests cover the manifest
 * parser's refusals, its round trip with UpdateManifest::Write, and the maker's refusals.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <functional>

#include "PackageFixture.h"
#include "PackageMaker.h"
#include "UpdateManifest.h"

namespace {

using File = UpdatePackage::File;

// Permission bits of owner, group and others (the "user" bits repeat the owner's for us).
constexpr int kModeBits = 0x7077;

// Gives the lowercase hex SHA-256 of content, a space, the one-character flag, a space and the
// UTF-8 name, then a newline. The tests use '-' for their files; 'r' is the unknown-flag case.
QByteArray Line(const QString& name, char flag, const QByteArray& content) {
  return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + ' ' + flag + ' ' +
         name.toUtf8() + '\n';
}

// Every path below `folder` with the content of each file, links shown as links.
QStringList Snapshot(const QString& folder) {
  QStringList entries;
  // Hidden and System are included so dot-files and links, broken ones too, are listed.
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    // A link is recorded by its target instead of being followed, so a planted link shows up. A
    // folder reads as empty content.
    entries << info.filePath() + " -> " +
                   (info.isSymLink() ? "link " + info.symLinkTarget()
                                     : QString::fromUtf8(PackageFixture::Get(info.filePath())));
  }
  // Sorting makes the comparison independent of iteration order.
  entries.sort();
  return entries;
}

TEST(UpdatePackage, InstallsFilesBesideTheirTargetsWithTheExecuteBitsOfTheManifest) {
  PackageFixture f;
  // Resources.conf starts readable and writable by its owner only, and the install must keep that
  // mode.
  constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  PackageFixture::Put(f.Install() + "/Resources.conf", "old secret");
  QFile::setPermissions(f.Install() + "/Resources.conf", kOwnerOnly);
  // tool starts executable by owner and group, but the manifest lists it without the flag, so both
  // bits must be cleared.
  PackageFixture::Put(f.Install() + "/tool", "old tool");
  QFile::setPermissions(f.Install() + "/tool", QFile::permissions(f.Install() + "/tool") |
                                                   QFileDevice::ExeOwner | QFileDevice::ExeGroup);

  const QString package = f.Make("001", {{"Resources.conf", false, "new secret"},
                                         {"bin/run", true, "#!/bin/sh\n"},
                                         {"tool", false, "data now"}});
  ASSERT_FALSE(package.isEmpty());
  QStringList installed;
  ASSERT_EQ(f.Apply(package, &installed), QString());

  // Names are reported in the order given to the maker.
  EXPECT_EQ(installed, QStringList({"Resources.conf", "bin/run", "tool"}));
  // A folder shows as empty content, so the "bin -> " entry proves that the installer created bin.
  EXPECT_EQ(
      Snapshot(f.Install()),
      QStringList({f.Install() + "/Resources.conf -> new secret", f.Install() + "/bin -> ",
                   f.Install() + "/bin/run -> #!/bin/sh\n", f.Install() + "/tool -> data now"}));
  EXPECT_EQ(QFile::permissions(f.Install() + "/Resources.conf") & kModeBits, kOwnerOnly);
  EXPECT_TRUE(QFile::permissions(f.Install() + "/bin/run") & QFileDevice::ExeOwner);
  // The executable flag also grants execute to others, not only to the owner.
  EXPECT_TRUE(QFile::permissions(f.Install() + "/bin/run") & QFileDevice::ExeOther);
  EXPECT_FALSE(QFile::permissions(f.Install() + "/tool") &
               (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
}

TEST(UpdatePackage, RefusesHostileOrDamagedPackagesAndWritesNothing) {
  // Each case gets a fresh fixture with a sound package of these two files, then applies its one
  // spoiling step.
  const std::vector<File> files = {{"a.txt", false, "alpha"}, {"sub/b.txt", false, "beta"}};
  struct Case {
    const char* what;
    // Spoils the sound package `package` of `files` (or makes another); the folder to apply.
    std::function<QString(PackageFixture&, const QString& package)> spoil;
    const char* reason;
  } cases[] = {
      {"signed by another key",
       [](PackageFixture&, const QString& p) {
         // A key other than the fixture's, whose public key Apply checks against.
         const auto other = Ed25519Key::Generate();
         PackageFixture::Put(p + "/manifest.sig",
                             other->Sign(PackageFixture::Get(p + "/manifest")));
         return p;
       },
       "signature"},
      {"manifest changed after signing",
       [](PackageFixture&, const QString& p) {
         // Appending a line after signing must be refused for the signature, even though c.txt is
         // present and matches its digest.
         PackageFixture::Put(p + "/manifest",
                             PackageFixture::Get(p + "/manifest") + Line("c.txt", 'x', "gamma"));
         PackageFixture::Put(p + "/files/c.txt", "gamma");
         return p;
       },
       "signature"},
      {"tampered file",
       [](PackageFixture&, const QString& p) {
         // The signature still holds, so the refusal must come from comparing the file with its
         // digest.
         PackageFixture::Put(p + "/files/sub/b.txt", "BETA");
         return p;
       },
       "digest of sub/b.txt"},
      {"listed file missing",
       [](PackageFixture&, const QString& p) {
         QFile::remove(p + "/files/a.txt");
         return p;
       },
       "does not exist"},
      {"parent name",
       [](PackageFixture& f, const QString&) {
         // MakeRaw signs correctly, so only the name check can refuse "../escape.txt". The content
         // sits at the package root, where files/../escape.txt would resolve, so the digest alone
         // would not stop it.
         const QString p = f.MakeRaw("raw", "ECU-UPDATE 1\n" + Line("../escape.txt", '-', "e"));
         PackageFixture::Put(p + "/escape.txt", "e");
         return p;
       },
       "leaves its folder"},
      {"absolute name",
       [](PackageFixture& f, const QString&) {
         // An absolute name pointing into Outside(). Its content is placed at files plus that
         // absolute path, where a plain concatenation would look.
         const QString name = f.Outside() + "/abs.txt";
         const QString p = f.MakeRaw("raw", "ECU-UPDATE 1\n" + Line(name, '-', "e"));
         PackageFixture::Put(p + "/files" + name, "e");
         return p;
       },
       "absolute"},
      {"packaged file is a link",
       [](PackageFixture& f, const QString& p) {
         PackageFixture::Put(f.Outside() + "/same.txt", "alpha");  // the digest would match
         QFile::remove(p + "/files/a.txt");
         // The link points at a file of equal content outside, so only a link check can refuse it.
         QFile::link(f.Outside() + "/same.txt", p + "/files/a.txt");
         return p;
       },
       "symbolic link"},
      {"packaged folder is a link",
       [](PackageFixture& f, const QString& p) {
         // sub is moved out of the package and linked back, so files/sub/b.txt is reached through
         // a link.
         QDir().rename(p + "/files/sub", f.Outside() + "/sub");
         QFile::link(f.Outside() + "/sub", p + "/files/sub");
         return p;
       },
       "symbolic link"},
      {"package folder is a link",
       [](PackageFixture& f, const QString& p) {
         // The package folder itself becomes a link. The expected reason shows the folder check
         // does not follow it.
         QDir().rename(p, f.Outside() + "/pkg");
         QFile::link(f.Outside() + "/pkg", p);
         return p;
       },
       "not a folder"},
      {"installed folder is a link out",
       [](PackageFixture& f, const QString& p) {
         // A link at the installation's sub would carry sub/b.txt into Outside().
         QFile::link(f.Outside(), f.Install() + "/sub");
         return p;
       },
       "symbolic link"},
      {"installed file is a link out",
       [](PackageFixture& f, const QString& p) {
         PackageFixture::Put(f.Outside() + "/target.txt", "keep");
         // Writing a.txt through this link would overwrite target.txt outside the installation.
         QFile::link(f.Outside() + "/target.txt", f.Install() + "/a.txt");
         return p;
       },
       "symbolic link"},
      {"installed name is a folder",
       [](PackageFixture& f, const QString& p) {
         // A folder sits where the file a.txt must go.
         QDir().mkpath(f.Install() + "/a.txt");
         return p;
       },
       "not a plain file"},
  };
  for (const Case& c : cases) {
    PackageFixture f;
    const QString sound = f.Make("001", files);
    ASSERT_FALSE(sound.isEmpty()) << c.what;
    const QString package = c.spoil(f, sound);
    // Snapshots are taken after spoiling, so only what Apply changes is compared.
    const QStringList install = Snapshot(f.Install());
    const QStringList outside = Snapshot(f.Outside());

    const QString error = f.Apply(package);
    EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.what << ": " << error.toStdString();
    EXPECT_EQ(Snapshot(f.Install()), install) << c.what;
    EXPECT_EQ(Snapshot(f.Outside()), outside) << c.what;
    // The parent-name case must not write above the installation, to Root()/escape.txt.
    EXPECT_FALSE(QFile::exists(f.Root() + "/escape.txt")) << c.what;
  }
}

TEST(UpdateManifest, RefusesMalformedManifests) {
  const QByteArray header = "ECU-UPDATE 1\n";
  // A valid entry for the name "a", the base of the spoiled variants below.
  const QByteArray a = Line("a", '-', "x");
  struct Case {
    const char* what;
    QByteArray text;
  } cases[] = {
      {"no header", a},
      {"other version", "ECU-UPDATE 2\n" + a},
      {"no files", header},
      {"no last line end", header + a.chopped(1)},
      {"CR LF line ends", "ECU-UPDATE 1\r\n" + a},
      {"uppercase digest", header + a.first(64).toUpper() + a.sliced(64)},
      {"short digest", header + a.sliced(1)},
      {"unknown flag", header + Line("a", 'r', "x")},
      {"empty name", header + Line("", '-', "x")},
      {"empty level", header + Line("a//b", '-', "x")},
      {"dot level", header + Line("./a", '-', "x")},
      {"dot-dot level", header + Line("a/../../b", '-', "x")},
      {"backslash", header + Line("..\\a", '-', "x")},
      {"control character", header + Line("a\x1b[2J", '-', "x")},
      {"not UTF-8", header + Line("a", '-', "x").chopped(1) + "\xff\n"},
      {"listed twice", header + a + a},
      {"file inside a listed file", header + a + Line("a/b", '-', "x")},
  };
  // Each malformed text must yield no entries and a non-empty error.
  for (const Case& c : cases) {
    QString error;
    EXPECT_FALSE(UpdateManifest::Parse(c.text, &error).has_value()) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
  }

  // Round trip of a name with a folder and a space and of a non-ASCII name. The digest is the raw
  // 32 bytes from QCryptographicHash, not hex.
  const std::vector<UpdateManifest::Entry> entries = {
      {"b/c d.txt", QCryptographicHash::hash("1", QCryptographicHash::Sha256), true},
      {"\u00e9t\u00e9", QCryptographicHash::hash("2", QCryptographicHash::Sha256), false}};
  QString error;
  const auto parsed = UpdateManifest::Parse(UpdateManifest::Write(entries), &error);
  ASSERT_TRUE(parsed.has_value()) << error.toStdString();
  ASSERT_EQ(parsed->size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ((*parsed)[i].name, entries[i].name);
    EXPECT_EQ((*parsed)[i].sha256, entries[i].sha256);
    EXPECT_EQ((*parsed)[i].executable, entries[i].executable);
  }
}

TEST(PackageMaker, RefusesLinksInTheSourceAndAnExistingPackage) {
  PackageFixture f;
  const QString source = f.Root() + "/source";
  PackageFixture::Put(source + "/a.txt", "alpha");
  QString error;
  const auto files = PackageMaker::CollectFolder(source, &error);
  ASSERT_TRUE(files.has_value()) << error.toStdString();
  // Updates() already exists from the fixture's constructor, so writing a package there must fail.
  EXPECT_FALSE(PackageMaker::Write(f.Updates(), *files, f.Key()).isEmpty());

  // A link anywhere in the source makes collection fail.
  QFile::link(f.Outside(), source + "/out");
  EXPECT_FALSE(PackageMaker::CollectFolder(source, &error).has_value());
  EXPECT_TRUE(error.contains("symbolic link")) << error.toStdString();
}

}  // namespace
