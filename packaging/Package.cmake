# What a site installs, as a Debian package (CPack): the module, the host, the database tool, the
# stand-in's SQLite extension and the README.
#   cmake --build build --target package     ->  build/zeblo-parametrosvenda_<version>_<arch>.deb
# The package target is built only when asked for (and by the package's test, tests/package/).
#
#   /usr/lib/zeblo/libparametrosvenda.so      the module (zeblo-host finds it in ../lib/zeblo/)
#   /usr/lib/zeblo/zeblo_oracle.so            the stand-in's extension (LoadExt=, sqlite3 .load)
#   /usr/bin/zeblo-host, /usr/bin/zeblo-suitedb
#   /usr/share/doc/zeblo-parametrosvenda/     README.md, README.zeblo-suitedb.md
set(ZEBLO_PACKAGE_NAME zeblo-parametrosvenda)
set(ZEBLO_PACKAGE_LIBDIR lib/zeblo)

if(TARGET parametrosvenda)
  install(TARGETS parametrosvenda LIBRARY DESTINATION ${ZEBLO_PACKAGE_LIBDIR})
endif()
if(TARGET zeblo_oracle)
  install(TARGETS zeblo_oracle LIBRARY DESTINATION ${ZEBLO_PACKAGE_LIBDIR})
endif()
foreach(program zeblo-host zeblo-suitedb)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/${ZEBLO_PACKAGE_NAME})
install(FILES ${PROJECT_SOURCE_DIR}/src/suitedb/tool/README.md
        DESTINATION share/doc/${ZEBLO_PACKAGE_NAME} RENAME README.zeblo-suitedb.md)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZEBLO_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Zeblo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Parâmetros Módulo de Vendas: the sales-module parameters editor of the Zeblo suite")
set(CPACK_PACKAGE_DESCRIPTION
    "The module (libparametrosvenda.so) that the suite's host loads, the stand-in host zeblo-host, the database tool zeblo-suitedb and the SQLite extension zeblo_oracle.so of the suite database's stand-in.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zeblo <suporte@zeblo.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# Debian's runtime packages of what the programs link (Qt 6 widgets, SQLite 3, unixODBC); the
# windowing plugins, odbcinst (which registers ODBC drivers) and SQLite's ODBC driver (the
# stand-in over ODBC) are recommended.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6gui6, libqt6core6, libsqlite3-0, libodbc2, unixodbc")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, odbcinst, libsqliteodbc")
include(CPack)
