<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="tiles_water" tilewidth="32" tileheight="32" tilecount="64" columns="8">
 <image source="tiles_water.png" width="256" height="256"/>
 <tile id="32">
  <animation>
   <frame tileid="32" duration="400"/>
   <frame tileid="34" duration="400"/>
  </animation>
 </tile>
</tileset>
