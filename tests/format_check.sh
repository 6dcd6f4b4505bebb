#!/usr/bin/env bash
# Every C++ file is laid out as .clang-format says: formatting is not a debate.
# Usage: format_check.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=$1
cd "$2"
files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'fuzz/*.cpp' 'fuzz/*.h' 2>/dev/null ||
        find src tests bench tools fuzz -name '*.cpp' -o -name '*.h')
if ! "$clang_format" --dry-run --Werror $files; then
    echo "format_check: run  $clang_format -i  on the files above"
    exit 1
fi
echo "format_check: $(echo "$files" | wc -w) files as .clang-format says"
