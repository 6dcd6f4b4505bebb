#!/usr/bin/env bash
# The shape shaders compile as GLSL ES 1.00 (what WebGL 1 and OpenGL ES 2 accept).
set -u
dump="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$dump" "$tmp/shape.vert" "$tmp/shape.frag" || exit 1
status=0
for f in "$tmp/shape.vert" "$tmp/shape.frag"; do
    glslangValidator "$f" || { echo "FAIL: $(basename "$f") does not compile as GLSL ES 1.00"; status=1; }
done
[ $status = 0 ] && echo "shaders_check: both shaders compile"
exit $status
