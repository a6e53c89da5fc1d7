#!/usr/bin/env python3
"""The name shown while the page loads, as an inline SVG of the face's outlines: the browser
draws it without setting up a font or shaping text, work the first picture would wait behind.
splash_svg.py FONT TEXT TEMPLATE OUTPUT  (the template's @KL_SPLASH@ becomes the <svg>)"""
import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont


def splash(font_path, text):
    font = TTFont(font_path)
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    hmtx = font['hmtx']
    ascent, descent = font['hhea'].ascent, font['hhea'].descent
    pen = SVGPathPen(glyphs)
    x = 0
    for ch in text:
        name = cmap[ord(ch)]
        # Font units, y up, to the SVG's y down from the ascent line.
        glyphs[name].draw(TransformPen(pen, (1, 0, 0, -1, x, ascent)))
        x += hmtx[name][0]
    return ('<svg id="splash" aria-hidden="true" viewBox="0 0 %d %d"><path d="%s"/></svg>'
            % (x, ascent - descent, pen.getCommands()))


def main():
    font_path, text, template, output = sys.argv[1:5]
    with open(template, encoding='utf-8') as f:
        page = f.read()
    if '@KL_SPLASH@' not in page:
        sys.exit('%s: no @KL_SPLASH@' % template)
    with open(output, 'w', encoding='utf-8') as f:
        f.write(page.replace('@KL_SPLASH@', splash(font_path, text)))


if __name__ == '__main__':
    main()
