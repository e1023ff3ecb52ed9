#!/bin/bash
# Fills the program folder: the language file assembled from every deliverable's sections, the
# other text files (converted to GBK, CRLF line ends), the login
# dialog's images, the animated title picture and the icon, all drawn here with ImageMagick.
set -euo pipefail
src=$1 bin=$2 icon=$3
shift 3
mkdir -p "$bin/interface/Login"
# The language file: the program's own sections, then those of the libraries (the rest of the
# arguments, each a UTF-8 file of whole sections).
cat "$src/language.dat" "$@" | iconv -f UTF-8 -t GBK | sed 's/\r*$/\r/' > "$bin/language.dat.tmp"
mv "$bin/language.dat.tmp" "$bin/language.dat"
for f in yav.ini warninfo.txt version.txt; do
  # Settings the user may have changed are never overwritten.
  if [ "$f" = yav.ini ] && [ -f "$bin/$f" ]; then continue; fi
  iconv -f UTF-8 -t GBK "$src/$f" | sed 's/\r*$/\r/' > "$bin/$f.tmp" && mv "$bin/$f.tmp" "$bin/$f"
done
# The colour scheme list (its one scheme has no file of its own: the built-in colours and
# fonts); the current scheme is the user's choice, kept like yav.ini.
if [ ! -f "$bin/interface/colorscheme.ini" ]; then
  iconv -f UTF-8 -t GBK "$src/colorscheme.ini" | sed 's/\r*$/\r/' > "$bin/interface/colorscheme.ini.tmp"
  mv "$bin/interface/colorscheme.ini.tmp" "$bin/interface/colorscheme.ini"
fi
login=$bin/interface/Login
# The body under the controls is light: the dialog draws its labels in the default dark text
# colour unless the brand switch (VORNTAL) asks for white on the brand's own dark images.
convert -size 400x420 gradient:'#f7f9fc-#d9e3f0' -fill '#2a5699' -draw 'rectangle 0,0 400,50' \
  -fill '#1d3f73' -draw 'rectangle 0,50 400,53' "$login/ImgBk.png"
convert -size 120x40 xc:none -fill '#f0c000' -draw 'roundrectangle 0,0 119,39 8,8' \
  -fill '#1d3f73' -draw 'circle 20,20 20,6' "$login/Imglogo.png"
# Buttons: four state frames side by side (normal, hover, pressed, disabled).
button() {
  local s=$2
  convert -size "$s" xc:"$3" -size "$s" xc:"$4" -size "$s" xc:"$5" -size "$s" xc:'#8a8a8a' +append "$1"
}
button "$login/ImgOkBtn .png" 100x32 '#2f7de1' '#4b94f0' '#1f5fb0'
button "$login/ImgCancel.png" 100x32 '#7d8796' '#96a0ad' '#5d6673'
button "$login/ImgReadWarn.png" 90x22 '#d08a1e' '#e3a23a' '#a86c10'
convert -size 200x40 xc:'#1d3f73' -fill '#f0c000' -draw 'rectangle 0,0 60,39' \
  \( -clone 0 -fill '#f0c000' -draw 'rectangle 70,0 130,39' \) \
  \( -clone 0 -fill '#f0c000' -draw 'rectangle 140,0 199,39' \) -set delay 30 -loop 0 "$bin/title.gif"
convert -size 32x32 xc:none -fill '#f0c000' -draw 'circle 16,16 16,2' -fill '#1d3f73' -draw 'rectangle 10,10 22,22' \
  "$bin/interface/yav.ico"
cp "$bin/interface/yav.ico" "$icon"
