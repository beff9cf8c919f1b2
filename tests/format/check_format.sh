#!/bin/sh
# sh check_format.sh SOURCE_DIR CLANG_FORMAT
# Every C++ source of the tree is laid out as .clang-format says: the
# tracked files when the tree is a git checkout, else every source outside
# the build folders.
set -e
clang_format=$2
cd "$1"
if [ -e .git ]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 "$clang_format" --dry-run --Werror
else
    find . -path './build*' -prune -o -path '*/node_modules' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 "$clang_format" --dry-run --Werror
fi
