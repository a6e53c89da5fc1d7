# Writes the page's home-screen pictures from the application's SVG into the site folder:
# icon-192.png and icon-512.png as drawn, and, on the page's dark ground with the picture
# inside the middle 60 % (the safe zone that every mask keeps), icon-maskable-512.png and
# apple-touch-icon.png (180 px, which iOS shows without transparency).
# Run as cmake -DSVG=... -DSITE=... -DRSVG=... -P icons.cmake.
file(READ ${SVG} art)
string(REGEX REPLACE "<svg[^>]*>" "" inner "${art}")
string(REPLACE "</svg>" "" inner "${inner}")
set(framed "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\"><rect width=\"128\" height=\"128\" fill=\"#0E1117\"/><g transform=\"translate(25.6 25.6) scale(0.6)\">${inner}</g></svg>")
set(framed_svg ${SITE}/../icon-framed.svg)
file(WRITE ${framed_svg} "${framed}")
foreach(size 192 512)
  execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${SITE}/icon-${size}.png ${SVG} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rsvg-convert could not draw icon-${size}.png")
  endif()
endforeach()
foreach(pair "512;icon-maskable-512.png" "180;apple-touch-icon.png")
  list(GET pair 0 size)
  list(GET pair 1 name)
  execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${SITE}/${name} ${framed_svg} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rsvg-convert could not draw ${name}")
  endif()
endforeach()
