# The Debian package, built by `cpack -G DEB` in the program's build
# (scripts/package.sh): what `cmake --install` installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${LAB3_BINARY})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Lab 3 developers <lab3@numlab.github.io>")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LAB3_HOMEPAGE})
# The libraries from dpkg-shlibdeps (Qt SVG among them, whose plugin draws
# the window icon); the font it cannot see: without Liberation Sans the
# task windows' labels overlap their edit boxes.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exercises in numerical computing: branches and a power series")
# CPack puts the summary first and indents these lines itself.
set(CPACK_PACKAGE_DESCRIPTION "A desktop program with two exercises. The first picks one of three branches
by comparing |f| with 5|Q| and 7.5|Q| and evaluates a logarithmic formula.
The second tabulates Y(x) = x arctan(x) - ln sqrt(1 + x^2) against the
partial sum of its power series, plots the table and one row's convergence,
and saves the table as CSV.

Every real value is an IEEE single with double arithmetic, and every text
is rounded once from the exact binary value.")
include(CPack)
