#pragma once

#include "data/ConnectionParams.h"

#include <QString>
#include <QTemporaryDir>

// A small catalogue with one record per scenario, written the same way into a
// SQLite file and, when the test server runs, into a PostgreSQL database of its
// own, and reachable through ODBC as "LibODBC" and "LibFixturePG".
//
//   1  红楼梦: every field set, three copies, one of them at a location that
//      lib_cunfang does not have
//   2  O'Brien 选集 by [美]欧布莱恩, call number A_1, no copies
//   3  call number AB1: what "A_1" would find if "_" were a wildcard
//   4  media type 7, which lib_jiezhilx does not have: no full record, one copy
//   5  audience 9, which lib_duzhedx does not have: no full record
//   6  call number C\1, title 计算机应用基础
//   7..306  批量 n (n = 1..300), one copy each with barcode 100000+n
//   400..402  笑😀脸, 𠀀字, 😀𠀀: characters outside the BMP, no copies
namespace CatalogueFixture {

inline constexpr int kBulkFirstCode = 7;
inline constexpr int kBulkCount = 300;
inline constexpr int kOutsideBmpFirstCode = 400;

// The statements that make the fixture, for both servers.
QStringList statements();

// Writes the fixture into `dir`, points ODBC at it and returns the SQLite
// file's path. PostgreSQL gets its database only when the test server runs;
// `pgDatabase` names it (one per test program, so programs may run side by side).
QString install(const QTemporaryDir &dir, const QString &pgDatabase);

ConnectionParams sqlite();
ConnectionParams postgres();

} // namespace CatalogueFixture
