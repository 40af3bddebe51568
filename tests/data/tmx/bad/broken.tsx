<?xml version="1.0"?>
<tileset name="broken" tilewidth="32" tileheight="32">
 <image source="x.png"
</tileset>
