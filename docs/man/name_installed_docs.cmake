# Run by cmake --install for each manual page: writes page_installed, the
# page page_source with the documentation's path in the source tree
# (docs/...) replaced by where it is installed (doc_dir, under the
# installation prefix unless absolute).
if(IS_ABSOLUTE "${doc_dir}")
  set(installed_docs "${doc_dir}")
else()
  set(installed_docs "${CMAKE_INSTALL_PREFIX}/${doc_dir}")
endif()
file(READ "${page_source}" page)
string(REGEX REPLACE "docs/([A-Za-z0-9_-]+\\.md)" "${installed_docs}/\\1" page "${page}")
file(WRITE "${page_installed}" "${page}")
