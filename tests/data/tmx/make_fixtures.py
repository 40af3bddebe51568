#!/usr/bin/env python3
"""Writes the TMX/TSX fixtures of the map reader's tests. Run from anywhere; output is deterministic."""
import base64
import gzip
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

H, V, D, HEX = 0x80000000, 0x40000000, 0x20000000, 0x10000000
W, HT = 6, 4
# The Ground layer every encoding fixture carries; flip bits on the second row.
GROUND = [
    0, 1, 2, 3, 4, 0,
    5 | H, 6 | V, 7 | D, 8 | H | V | D, 9 | HEX, 0,
    16, 15, 14, 13, 12, 11,
    1, 1, 1, 1, 1, 1,
]


def raw(gids):
    return b"".join(struct.pack("<I", g) for g in gids)


def b64(data):
    return base64.b64encode(data).decode("ascii")


def csv(gids, width):
    rows = [",".join(str(g) for g in gids[r * width:(r + 1) * width]) for r in range((len(gids) + width - 1) // width)]
    return "\n" + ",\n".join(rows) + "\n"


def gz(data):
    return gzip.compress(data, mtime=0)


def data_element(gids, encoding, compression=None, width=W):
    if encoding == "csv":
        return f'<data encoding="csv">{csv(gids, width)}</data>'
    payload = raw(gids)
    if compression == "zlib":
        payload = zlib.compress(payload, 9)
    elif compression == "gzip":
        payload = gz(payload)
    comp = f' compression="{compression}"' if compression else ""
    return f'<data encoding="base64"{comp}>\n   {b64(payload)}\n  </data>'


TERRAIN = """ <tileset firstgid="1" name="terrain" tilewidth="32" tileheight="32" tilecount="16" columns="4">
  <image source="art/terrain.png" width="128" height="128"/>
 </tileset>"""


def simple_map(data, orientation="orthogonal", extra_attrs="", tileset=TERRAIN, width=W, height=HT, name="Ground"):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="{orientation}" renderorder="right-down" width="{width}" height="{height}" tilewidth="32" tileheight="32" infinite="0"{extra_attrs} nextlayerid="2" nextobjectid="1">
{tileset}
 <layer id="1" name="{name}" width="{width}" height="{height}">
  {data}
 </layer>
</map>
"""


def write(rel, text):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    write("encoding_csv.tmx", simple_map(data_element(GROUND, "csv")))
    write("encoding_base64.tmx", simple_map(data_element(GROUND, "base64")))
    write("encoding_zlib.tmx", simple_map(data_element(GROUND, "base64", "zlib")))
    write("encoding_gzip.tmx", simple_map(data_element(GROUND, "base64", "gzip")))

    # The feature map: typed properties, embedded + external tilesets, groups, tile objects, shapes.
    background = [1] * (W * HT)
    write("level.tmx", f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="{W}" height="{HT}" tilewidth="32" tileheight="32" infinite="0" backgroundcolor="#5c94fc" nextlayerid="12" nextobjectid="30">
 <properties>
  <property name="title" value="Green Hills"/>
  <property name="world" type="int" value="2"/>
  <property name="gravity" type="float" value="-9.81"/>
  <property name="night" type="bool" value="false"/>
  <property name="tint" type="color" value="#80ff0000"/>
  <property name="music" type="file" value="music/hills.ogg"/>
  <property name="boss" type="object" value="21"/>
  <property name="story">First line
second line</property>
 </properties>
 <tileset firstgid="1" name="terrain" tilewidth="32" tileheight="32" spacing="2" margin="1" tilecount="16" columns="4">
  <tileoffset x="0" y="4"/>
  <image source="art/terrain.png" width="134" height="134"/>
  <tile id="3" type="solid">
   <properties>
    <property name="friction" type="float" value="0.5"/>
   </properties>
  </tile>
  <tile id="5" class="water"/>
 </tileset>
 <tileset firstgid="17" source="items.tsx"/>
 <layer id="1" name="Background" width="{W}" height="{HT}" opacity="0.5" visible="0">
  {data_element(background, "csv")}
 </layer>
 <layer id="2" name="Ground" width="{W}" height="{HT}">
  <properties>
   <property name="collide" type="bool" value="true"/>
  </properties>
  {data_element(GROUND, "base64", "zlib")}
 </layer>
 <objectgroup id="3" name="physics">
  <object id="1" x="0" y="96" width="192" height="32"/>
  <object id="2" x="64" y="64" width="32" height="32"/>
 </objectgroup>
 <objectgroup id="4" name="player">
  <object id="4" name="start" x="32" y="64" width="32" height="32"/>
 </objectgroup>
 <objectgroup id="5" name="enemies" color="#ff0000">
  <object id="7" name="walker" type="enemy" x="96" y="64" width="32" height="32">
   <properties>
    <property name="1" value="worm"/>
   </properties>
  </object>
  <object id="3" x="128" y="64" width="32" height="32">
   <properties>
    <property name="1" value="skeleton"/>
    <property name="2" value="9"/>
   </properties>
  </object>
  <object id="5" x="160.5" y="48.25" width="16" height="16" rotation="90" visible="0">
   <properties>
    <property name="1" value="Coin"/>
   </properties>
  </object>
 </objectgroup>
 <objectgroup id="6" name="bonus_blocks">
  <object id="10" gid="18" x="64" y="64" width="32" height="32">
   <properties>
    <property name="1" value="coin"/>
   </properties>
  </object>
  <object id="11" gid="{17 | H}" x="96" y="32" width="32" height="16"/>
 </objectgroup>
 <group id="7" name="Things" offsetx="10" offsety="-4" opacity="0.5">
  <objectgroup id="8" name="coins" offsetx="1" opacity="0.5">
   <object id="20" x="32" y="32" width="32" height="32"/>
   <object id="21" x="64" y="32" width="32" height="32"/>
  </objectgroup>
  <group id="9" name="Inner" visible="0">
   <layer id="10" name="Deco" width="{W}" height="{HT}">
    {data_element([0] * (W * HT - 1) + [17], "csv")}
   </layer>
  </group>
 </group>
 <imagelayer id="11" name="Sky">
  <image source="art/sky.png" width="64" height="64"/>
 </imagelayer>
 <objectgroup id="12" name="shapes">
  <object id="25" name="zone" class="area" x="10" y="20" width="30" height="40">
   <ellipse/>
  </object>
  <object id="26" x="5" y="6">
   <point/>
  </object>
  <object id="27" x="100" y="50">
   <polygon points="0,0 32,0 16,-24.5"/>
  </object>
  <object id="28" x="0" y="0">
   <polyline points="0,0 10,10"/>
  </object>
 </objectgroup>
</map>
""")
    write("items.tsx", """<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="items" tilewidth="32" tileheight="32" tilecount="8" columns="4">
 <image source="art/items.png" width="128" height="64"/>
 <tile id="1" type="block">
  <properties>
   <property name="bounce" type="int" value="3"/>
  </properties>
 </tile>
</tileset>
""")

    write("objects_only.tmx", """<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="200" height="20" tilewidth="32" tileheight="32" infinite="0">
 <objectgroup id="1" name="coins">
  <object id="3" x="320" y="256" width="32" height="32"/>
  <object id="1" x="352" y="256" width="32" height="32"/>
  <object id="2" x="384" y="256" width="32" height="32"/>
 </objectgroup>
 <objectgroup id="2" name="finish">
  <object id="4" x="6000" y="100" width="32" height="300"/>
 </objectgroup>
</map>
""")

    # External tileset lookup: map folder first, then search dir, then its "Maps" sub-folder.
    ext = lambda source: simple_map(data_element(GROUND, "csv"),
                                    tileset=f' <tileset firstgid="1" source="{source}"/>')
    tsx = lambda name: f"""<?xml version="1.0" encoding="UTF-8"?>
<tileset name="{name}" tilewidth="32" tileheight="32" tilecount="16" columns="4">
 <image source="{name}.png" width="128" height="128"/>
</tileset>
"""
    write("search/in_maps_dir.tmx", ext("shared.tsx"))
    write("search/in_search_dir.tmx", ext("direct.tsx"))
    write("search/next_to_map.tmx", ext("both.tsx"))
    write("search/both.tsx", tsx("local"))
    write("res/Maps/both.tsx", tsx("from-search"))
    write("res/Maps/shared.tsx", tsx("shared"))
    write("res/direct.tsx", tsx("direct"))

    # Malformed inputs; each must give an error that names the file and the problem.
    write("bad/bad_xml.tmx", simple_map(data_element(GROUND, "csv")).replace("</layer>", "</layr>"))
    write("bad/isometric.tmx", simple_map(data_element(GROUND, "csv"), orientation="isometric"))
    xml_tiles = "<data>\n" + "".join(f'   <tile gid="{g}"/>\n' for g in GROUND) + "  </data>"
    write("bad/xml_encoding.tmx", simple_map(xml_tiles))
    write("bad/zstd.tmx", simple_map(data_element(GROUND, "base64").replace('encoding="base64"',
                                                                          'encoding="base64" compression="zstd"')))
    full = b64(raw(GROUND))
    write("bad/truncated_base64.tmx", simple_map(f'<data encoding="base64">{full[:-3]}</data>'))
    write("bad/bad_base64_char.tmx", simple_map(f'<data encoding="base64">{full[:10]}*{full[11:]}</data>'))
    write("bad/wrong_size_csv.tmx", simple_map(f'<data encoding="csv">{csv(GROUND[:-1], W)}</data>'))
    write("bad/wrong_size_base64.tmx", simple_map(f'<data encoding="base64">{b64(raw(GROUND[:-1]))}</data>'))
    write("bad/wrong_size_zlib.tmx", simple_map(
        f'<data encoding="base64" compression="zlib">{b64(zlib.compress(raw(GROUND + [0])))}</data>'))
    write("bad/corrupt_zlib.tmx", simple_map(
        f'<data encoding="base64" compression="zlib">{b64(zlib.compress(raw(GROUND))[:2] + bytes(20))}</data>'))
    write("bad/truncated_gzip.tmx", simple_map(
        f'<data encoding="base64" compression="gzip">{b64(gz(raw(GROUND))[:-12])}</data>'))
    write("bad/missing_tsx.tmx", ext("nowhere.tsx"))
    write("bad/broken_tsx.tmx", ext("broken.tsx"))
    write("bad/broken.tsx", '<?xml version="1.0"?>\n<tileset name="broken" tilewidth="32" tileheight="32">\n'
                            ' <image source="x.png"\n</tileset>\n')
    write("bad/non_numeric_width.tmx", simple_map(data_element(GROUND, "csv")).replace('width="6" height="4" tilewidth',
                                                                                      'width="wide" height="4" tilewidth'))
    write("bad/infinite.tmx", simple_map(data_element(GROUND, "csv")).replace('infinite="0"', 'infinite="1"'))
    write("bad/huge.tmx", simple_map('<data encoding="csv">0</data>', width=100000, height=100000))
    write("bad/unknown_gid.tmx", simple_map(data_element(GROUND[:-1] + [40], "csv")))
    write("bad/bad_property.tmx", """<?xml version="1.0" encoding="UTF-8"?>
<map orientation="orthogonal" width="4" height="4" tilewidth="32" tileheight="32">
 <objectgroup id="1" name="enemies">
  <object id="12" x="0" y="0">
   <properties>
    <property name="speed" type="int" value="fast"/>
   </properties>
  </object>
 </objectgroup>
</map>
""")
    write("bad/not_a_map.tmx", tsx("oops"))
    write("bad/template_object.tmx", """<?xml version="1.0" encoding="UTF-8"?>
<map orientation="orthogonal" width="4" height="4" tilewidth="32" tileheight="32">
 <objectgroup id="1" name="enemies">
  <object id="3" template="walker.tx" x="0" y="0"/>
 </objectgroup>
</map>
""")
    write("bad/empty.tmx", "")

    # Object templates as Tiled 1.10 saves them: a rectangle, and a tile object whose template brings
    # its own tileset (already in the map for one, new to the map for the other).
    write("templates/walker.tx", """<?xml version="1.0" encoding="UTF-8"?>
<template>
 <object name="walker" type="enemy" width="32" height="32">
  <properties>
   <property name="1" value="worm"/>
   <property name="speed" type="float" value="2.5"/>
  </properties>
 </object>
</template>
""")
    write("templates/item_block.tx", """<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="../items.tsx"/>
 <object name="block" gid="2" width="32" height="32"/>
</template>
""")
    write("templates/gem.tx", """<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="gems.tsx"/>
 <object name="gem" gid="4" width="16" height="16"/>
</template>
""")
    # An image collection after its tile 2 was deleted: ids 0, 1, 3 and tilecount 3.
    write("templates/gems.tsx", """<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="gems" tilewidth="16" tileheight="16" tilecount="3" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="16" height="16" source="gems/red.png"/>
 </tile>
 <tile id="1">
  <image width="16" height="16" source="gems/green.png"/>
 </tile>
 <tile id="3">
  <image width="16" height="16" source="gems/blue.png"/>
 </tile>
</tileset>
""")
    write("templates.tmx", f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="{W}" height="{HT}" tilewidth="32" tileheight="32" infinite="0" nextlayerid="3" nextobjectid="6">
 <tileset firstgid="1" name="terrain" tilewidth="32" tileheight="32" tilecount="16" columns="4">
  <image source="art/terrain.png" width="128" height="128"/>
 </tileset>
 <tileset firstgid="17" source="items.tsx"/>
 <objectgroup id="1" name="enemies">
  <object id="1" template="templates/walker.tx" x="64" y="96"/>
  <object id="2" template="templates/walker.tx" name="fast one" x="96" y="96" width="48">
   <properties>
    <property name="1" value="snail"/>
    <property name="2" value="shell"/>
   </properties>
  </object>
 </objectgroup>
 <objectgroup id="2" name="bonus_blocks">
  <object id="3" template="templates/item_block.tx" x="32" y="64"/>
  <object id="4" template="templates/item_block.tx" gid="{20 | H}" x="64" y="64"/>
  <object id="5" template="templates/gem.tx" x="128" y="32"/>
 </objectgroup>
</map>
""")
    write("collection_gap.tmx", f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="2" height="1" tilewidth="16" tileheight="16" infinite="0" nextlayerid="2" nextobjectid="2">
 <tileset firstgid="1" source="templates/gems.tsx"/>
 <tileset firstgid="5" name="terrain" tilewidth="16" tileheight="16" tilecount="4" columns="2">
  <image source="art/terrain.png" width="32" height="32"/>
 </tileset>
 <layer id="1" name="Gems" width="2" height="1">
  {data_element([4, 5], "csv", width=2)}
 </layer>
</map>
""")

    # Infinite maps keep their tiles in 16 x 16 chunks around the origin, also left of and above it.
    chunk_a = [0] * 256
    chunk_a[15 * 16 + 15] = 3           # the tile just above-left of the origin
    chunk_b = [0] * 256
    chunk_b[0] = 1
    chunk_b[2 * 16 + 5] = 7 | H          # column 5, row 2
    def chunks(encoding, compression=None):
        out = []
        for (x, y, gids) in ((-16, -16, chunk_a), (0, 0, chunk_b)):
            if encoding == "csv":
                body = csv(gids, 16)
            else:
                payload = raw(gids)
                if compression == "zlib":
                    payload = zlib.compress(payload, 9)
                body = "\n    " + b64(payload) + "\n   "
            out.append(f'   <chunk x="{x}" y="{y}" width="16" height="16">{body}</chunk>')
        comp = f' compression="{compression}"' if compression else ""
        return f'<data encoding="{encoding}"{comp}>\n' + "\n".join(out) + "\n  </data>"
    def infinite_map(data):
        return f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="30" height="20" tilewidth="32" tileheight="32" infinite="1" nextlayerid="3" nextobjectid="2">
{TERRAIN}
 <layer id="1" name="Ground" width="30" height="20">
  {data}
 </layer>
 <layer id="2" name="Empty" width="30" height="20">
  <data encoding="csv"/>
 </layer>
</map>
"""
    write("infinite_csv.tmx", infinite_map(chunks("csv")))
    write("infinite_zlib.tmx", infinite_map(chunks("base64", "zlib")))
    write("bad/chunk_out_of_range.tmx", infinite_map(chunks("csv")).replace('x="0" y="0"', 'x="99999999" y="0"'))
    write("bad/chunk_size_mismatch.tmx", infinite_map(chunks("csv")).replace('x="0" y="0" width="16" height="16"',
                                                                           'x="0" y="0" width="16" height="15"'))
    template_map = lambda source: f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="4" height="4" tilewidth="32" tileheight="32" infinite="0" nextlayerid="2" nextobjectid="2">
 <objectgroup id="1" name="enemies">
  <object id="1" template="{source}" x="0" y="0"/>
 </objectgroup>
</map>
"""
    write("bad/template_cycle.tmx", template_map("cycle_a.tx"))
    nested = lambda inner: f'<?xml version="1.0" encoding="UTF-8"?>\n<template>\n <object template="{inner}"/>\n</template>\n'
    write("bad/cycle_a.tx", nested("cycle_b.tx"))
    write("bad/cycle_b.tx", nested("cycle_a.tx"))
    write("bad/template_outside.tmx", template_map("../../../../CMakeLists.txt"))

    # A level made from the designer's kit the way Tiled saves it: every object placed from a template.
    kw, kh = 30, 20
    ground = [0] * (kw * 17) + [2] * kw + [10] * kw + [15] * kw
    kit = "../../../data/templates/"
    placed = [
        ("physics", f'template="{kit}physics/ground_box.tx" x="0" y="544" width="960" height="96"'),
        ("player", f'template="{kit}player/player.tx" x="64" y="512"'),
        ("enemies", f'template="{kit}enemies/worm.tx" x="448" y="512"'),
        ("bonus_blocks", f'template="{kit}bonus_blocks/coin.tx" x="256" y="416"'),
        ("coins", f'template="{kit}coins/coin.tx" x="320" y="416"'),
        ("coins", f'template="{kit}coins/coin.tx" x="352" y="416"'),
        ("finish", f'template="{kit}finish/level_finish.tx" x="864" y="256" height="288"'),
    ]
    layers, next_id, object_id = [], 2, 1
    for name in dict.fromkeys(n for n, _ in placed):
        objs = []
        for n, attrs in placed:
            if n == name:
                objs.append(f'  <object id="{object_id}" {attrs}/>')
                object_id += 1
        layers.append(f' <objectgroup id="{next_id}" name="{name}">\n' + "\n".join(objs) + "\n </objectgroup>")
        next_id += 1
    write("kit_level.tmx", f"""<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="{kw}" height="{kh}" tilewidth="32" tileheight="32" infinite="0" nextlayerid="{next_id}" nextobjectid="{object_id}">
 <tileset firstgid="1" source="../../../data/Maps/tiles_world1.tsx"/>
 <layer id="1" name="Ground" width="{kw}" height="{kh}">
  {data_element(ground, "csv", width=kw)}
 </layer>
""" + "\n".join(layers) + "\n</map>\n")


if __name__ == "__main__":
    main()
