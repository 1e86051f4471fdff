# Seed folders for the fuzz targets that read single files of the generated data set.
#   cmake -DDATA=<generated data folder> -DOUT=<seeds folder> -P FuzzSeeds.cmake
set(routes eagle/levels.ini levels.ini dragon/levels.ini)
foreach(folder ini routes sprites)
  file(REMOVE_RECURSE ${OUT}/${folder})
  file(MAKE_DIRECTORY ${OUT}/${folder})
endforeach()
foreach(route ${routes})
  string(REPLACE "/" "-" name ${route})
  configure_file(${DATA}/levels/${route} ${OUT}/routes/${name} COPYONLY)
  configure_file(${DATA}/levels/${route} ${OUT}/ini/${name} COPYONLY)
endforeach()
configure_file(${DATA}/sprites/sprites.ini ${OUT}/sprites/sprites.ini COPYONLY)
configure_file(${DATA}/sprites/sprites.ini ${OUT}/ini/sprites.ini COPYONLY)
